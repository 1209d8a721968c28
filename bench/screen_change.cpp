// A screen change to every real screen as a player meets it: the change asked for from a
// running screen, the next screen prepared while the current one keeps drawing (as in a
// window), then its first frame stepped and drawn by the software renderer at the full
// 1125x2436 canvas. Frames are paced at 60 a second. Cold is the first visit of a fresh
// program (its own font library, no picture decoded, no glyph drawn, the conversations not
// loaded) that has run the screen it starts from for half a second, reading the layouts ahead
// meanwhile as a window does; warm is a later visit of the same screen.
// Figures: request to the new screen's first drawn frame as a player sees it, the pacing's
// sleep included (budget 100 ms), beside the frames' own work in it; the slowest frame from
// the request to that first frame, the asking frame and the first frame included (budget
// 16.7 ms), with the asking frame's and the first frame's step and drawing apart.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/UsableCores.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/ScreenWarmup.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/DrawListBuilder.h"
#include "game/data/ScreenNames.h"
#include "services/ServiceHub.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr double kFirstFrameBudgetMs = 100;
constexpr float kFrameSeconds = 1.0f / 60;
// A change that takes longer than this many frames counts as failed.
constexpr int kMostFrames = 600;
// Frames the screen a change starts from runs first (its own first sights settle).
constexpr int kSettleFrames = 30;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One frame's work: the step (a change's building at the asking frame's end, the new
// screen's hooks at its first) and the drawing with the slice of readying after it.
struct FrameWork {
    double stepMs = 0;
    double drawMs = 0;
    double ms() const { return stepMs + drawMs; }
};

struct Change {
    bool ok = false;
    double toFirstFrameMs = 0;
    double workMs = 0;  // of the frames from the request to the first frame
    double slowestFrameMs = 0;
    FrameWork asking;  // builds the next screen at its end
    FrameWork first;   // shows it: its hooks start, its first draw
    int frames = 0;
};

// The game with its own progress database and font library, drawing into an off-screen
// canvas.
class Game {
  public:
    Game()
        : game_("change"),
          world_(game_.world()),
          fonts_(engine::findChineseFont(false), engine::findChineseFont(true)) {
        std::string error;
        canvas_ = engine::OffscreenCanvas::create(
            world_->canvasSize(), fonts_, engine::picturesOf(world_->system<engine::Resources>()),
            error);
        if (canvas_) {
            warmup_ = std::make_unique<engine::ScreenWarmup>(canvas_->renderer());
            world_->setScreenPreparer(warmup_.get());
            world_->screenSource()->startReadingAhead();
        }
    }
    ~Game() {
        world_->setScreenPreparer(nullptr);
        warmup_.reset();
        canvas_.reset();
    }

    bool ready() const { return canvas_ != nullptr; }

    // One frame as the window runs it: step, build, draw; then the rest of a 60th of a second.
    FrameWork frame() {
        const Clock::time_point start = Clock::now();
        world_->step(kFrameSeconds);
        const Clock::time_point stepped = Clock::now();
        canvas_->render(builder_.build(*world_));
        const FrameWork work{msBetween(start, stepped), msBetween(stepped, Clock::now())};
        if (work.ms() < kFrameBudgetMs)
            std::this_thread::sleep_for(
                std::chrono::duration<double, std::milli>(kFrameBudgetMs - work.ms()));
        return work;
    }

    bool show(const std::string& screen) {
        if (!world_->loadScreenNow(screen))
            return false;
        for (int i = 0; i < kSettleFrames; ++i) {
            frame();
            if (readAheadFrames_ < 0 && layoutsReadAhead())
                readAheadFrames_ = i + 1;
        }
        return true;
    }

    // Frames of the first screen after which every layout had been read ahead; -1 if not
    // within them.
    int readAheadFrames() const { return readAheadFrames_; }

    // Pictures decoded again while a screen stays as it is: more than none means its
    // pictures do not fit the picture budget together.
    std::uint64_t decodesWhileSteady() {
        const std::uint64_t before = canvas_->renderer().stats().picturesLoaded;
        for (int i = 0; i < kSettleFrames; ++i)
            frame();
        return canvas_->renderer().stats().picturesLoaded - before;
    }

    Change changeTo(const std::string& screen) {
        Change change;
        const Clock::time_point asked = Clock::now();
        world_->loadScreen(screen);
        while (change.frames < kMostFrames) {
            const FrameWork work = frame();
            change.slowestFrameMs = std::max(change.slowestFrameMs, work.ms());
            change.workMs += work.ms();
            if (change.frames++ == 0)
                change.asking = work;
            if (!world_->screenChangePending() && world_->screenName() == screen) {
                change.first = work;
                change.toFirstFrameMs = msBetween(asked, Clock::now());
                change.ok = true;
                break;
            }
        }
        return change;
    }

  private:
    bool layoutsReadAhead() const {
        const auto* source =
            dynamic_cast<const engine::LayoutScreenSource*>(world_->screenSource());
        return source && source->readAheadFinished();
    }

    BenchGame game_;
    engine::World* world_;
    engine::FontLibrary fonts_;
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
    std::unique_ptr<engine::ScreenWarmup> warmup_;
    engine::DrawListBuilder builder_;
    int readAheadFrames_ = -1;
};

void print(const char* when, const std::string& screen, const Change& change) {
    if (!change.ok) {
        std::printf("%-15s %-5s did not appear within %d frames\n", screen.c_str(), when,
                    kMostFrames);
        return;
    }
    // The figure the budget holds is the time to the first frame: the sleep of 60-a-second
    // pacing is in it, as a player sees it; the frames' own work is beside it.
    std::printf(
        "%-15s %-5s request to first frame %6.1f ms (budget %.0f; %d frames, their work %.1f "
        "ms) | slowest frame %5.1f ms (budget %.1f) | asking: step %.1f + draw %.1f | first: "
        "step %.1f + draw %.1f%s\n",
        screen.c_str(), when, change.toFirstFrameMs, kFirstFrameBudgetMs, change.frames,
        change.workMs, change.slowestFrameMs, kFrameBudgetMs, change.asking.stepMs,
        change.asking.drawMs, change.first.stepMs, change.first.drawMs,
        change.toFirstFrameMs <= kFirstFrameBudgetMs && change.slowestFrameMs <= kFrameBudgetMs
            ? ""
            : "  OVER");
}

}  // namespace

int main() {
    engine::Log::setStderrEnabled(false);
    engine::setContentRoot(CASEBOOK_CONTENT_DIR);
    std::printf(
        "screen change on %u cores, software renderer, 1125x2436, 60 frames a second; cold: "
        "first visit in a fresh program, warm: a later visit\n",
        engine::usableCores());
    bool allShown = true;
    bool allSteady = true;
    double worstFirst = 0;
    double worstFrame = 0;
    double worstAsking = 0;
    double worstShowing = 0;
    for (const std::string& screen : game::ScreenNames::All()) {
        // Every screen starts from the title screen, which starts from the chapter list.
        const std::string from = screen == game::ScreenNames::kMainScene
                                     ? game::ScreenNames::kLevelScene
                                     : game::ScreenNames::kMainScene;
        Game game;
        if (!game.ready() || !game.show(from)) {
            std::printf("%-15s cannot start from %s\n", screen.c_str(), from.c_str());
            allShown = false;
            continue;
        }
        // A first visit finds the layouts parsed only if reading ahead finished in time.
        std::printf("%-15s every layout read ahead after %d frames of %s (-1: not within %d)\n",
                    screen.c_str(), game.readAheadFrames(), from.c_str(), kSettleFrames);
        const Change cold = game.changeTo(screen);
        print("cold", screen, cold);
        Change warm;
        if (cold.ok && game.changeTo(from).ok)
            warm = game.changeTo(screen);
        print("warm", screen, warm);
        if (warm.ok) {
            game.decodesWhileSteady();  // pictures shown a moment after it appears
            const std::uint64_t decodes = game.decodesWhileSteady();
            std::printf("%-15s steady: %llu pictures decoded again in %d frames (budget 0)%s\n",
                        screen.c_str(), static_cast<unsigned long long>(decodes), kSettleFrames,
                        decodes == 0 ? "" : "  OVER");
            allSteady = allSteady && decodes == 0;
        }
        allShown = allShown && cold.ok && warm.ok;
        for (const Change& change : {cold, warm}) {
            worstFirst = std::max(worstFirst, change.toFirstFrameMs);
            worstFrame = std::max(worstFrame, change.slowestFrameMs);
            worstAsking = std::max(worstAsking, change.asking.ms());
            worstShowing = std::max(worstShowing, change.first.ms());
        }
    }
    const bool withinBudgets = worstFirst <= kFirstFrameBudgetMs && worstFrame <= kFrameBudgetMs;
    std::printf(
        "every screen: request to first frame at most %.1f ms (budget %.0f ms), slowest "
        "frame %.1f ms (budget %.1f ms; slowest asking frame %.1f, first frame %.1f)%s\n",
        worstFirst, kFirstFrameBudgetMs, worstFrame, kFrameBudgetMs, worstAsking, worstShowing,
        withinBudgets ? "" : "  OVER");
    return allShown && allSteady && withinBudgets ? 0 : 1;
}
