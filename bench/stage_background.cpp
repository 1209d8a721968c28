// The stage background following the scene: every place each story stage's conversations move
// to, in the order they name them, a few seconds of reading apart, on the real stage screens
// drawn by the software renderer at the full 1125x2436 canvas, 60 frames a second. Measured
// with the next place decoded ahead while the scene plays, as a window does, and for
// reference without (the frame that first draws a place reads it).
// Figure: the slowest frame from the change to the end of its cross-fade (budget 16.7 ms),
// beside the slowest of as many frames of the same stage with no change.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchGame.h"
#include "dialogue/DialogueController.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/ScreenWarmup.h"
#include "engine/ui/DrawListBuilder.h"
#include "game/play/StageBackdrop.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kReadingFrames = 45;  // a few lines read between two places (3/4 s)
constexpr int kChangeFrames = 40;   // the change, its cross-fade and a little after

const char* const kStoryStages[] = {"stage1-1", "stage1-2", "stage1-3", "stage2-1",
                                    "stage2-2", "stage2-3", "stage3-1", "stage3-2",
                                    "stage3-3", "stage4-1", "stage4-2", "stage4-3"};

// The game drawing into an off-screen canvas; `ahead` gives it the window's preparer.
class Game {
  public:
    Game(engine::FontLibrary& fonts, bool ahead) : game_("background"), world_(game_.world()) {
        std::string error;
        canvas_ = engine::OffscreenCanvas::create(
            world_->canvasSize(), fonts, engine::picturesOf(world_->system<engine::Resources>()),
            error);
        if (canvas_ && ahead) {
            warmup_ = std::make_unique<engine::ScreenWarmup>(canvas_->renderer());
            world_->setScreenPreparer(warmup_.get());
        }
    }
    ~Game() {
        world_->setScreenPreparer(nullptr);
        warmup_.reset();
        canvas_.reset();
    }

    bool ready() const { return canvas_ != nullptr; }

    double frame() {
        const Clock::time_point start = Clock::now();
        world_->step(kFrameSeconds);
        canvas_->render(builder_.build(*world_));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms < kFrameBudgetMs)
            std::this_thread::sleep_for(
                std::chrono::duration<double, std::milli>(kFrameBudgetMs - ms));
        return ms;
    }

    // The slowest of as many frames as a change is measured over, with no change.
    double steadySlowest() {
        double worst = 0;
        for (int i = 0; i < kChangeFrames; ++i)
            worst = std::max(worst, frame());
        return worst;
    }

    // The slowest frame of each place the stage moves to; empty when the stage did not open.
    std::vector<double> playPlaces(const std::string& stage) {
        if (!world_->loadScreenNow(stage))
            return {};
        for (int i = 0; i < kReadingFrames; ++i)
            frame();
        dialogue::DialogueController* talk = dialogue::DialogueController::instance();
        if (!talk || !game::StageBackdrop::instance)
            return {};
        steady_ = std::max(steady_, steadySlowest());
        std::vector<double> slowest;
        for (const std::string& place : game::StageBackdrop::namesIn(talk->database())) {
            for (int i = 0; i < kReadingFrames; ++i)
                frame();
            talk->sequencer().play(std::string(game::StageBackdrop::kCommand) + "(" + place + ")");
            double worst = 0;
            for (int i = 0; i < kChangeFrames; ++i)
                worst = std::max(worst, frame());
            slowest.push_back(worst);
        }
        return slowest;
    }

    double steady() const { return steady_; }

  private:
    double steady_ = 0;
    BenchGame game_;
    engine::World* world_;
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
    std::unique_ptr<engine::ScreenWarmup> warmup_;
    engine::DrawListBuilder builder_;
};

}  // namespace

int main() {
    engine::Log::setStderrEnabled(false);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each stage's line as it is measured
    engine::setContentRoot(CASEBOOK_CONTENT_DIR);
    engine::FontLibrary fonts(engine::findChineseFont(false), engine::findChineseFont(true));
    std::printf("stage backgrounds, software renderer, 1125x2436, 60 frames a second\n");
    bool allPlayed = true;
    double worstAhead = 0;
    for (const bool ahead : {true, false}) {
        Game game(fonts, ahead);
        double worst = 0;
        for (const char* stage : kStoryStages) {
            const std::vector<double> frames =
                game.ready() ? game.playPlaces(stage) : std::vector<double>{};
            if (frames.empty()) {
                std::printf("%-9s %-13s did not play\n", stage,
                            ahead ? "decoded ahead" : "not ahead");
                allPlayed = false;
                continue;
            }
            const double stageWorst = *std::max_element(frames.begin(), frames.end());
            worst = std::max(worst, stageWorst);
            std::printf("%-9s %-13s %zu places, slowest frame of a change %5.1f ms\n", stage,
                        ahead ? "decoded ahead" : "not ahead", frames.size(), stageWorst);
        }
        std::printf(
            "%-13s steady frames of the same stages: slowest %.1f ms; a change's slowest is "
            "%.2f of it\n",
            ahead ? "decoded ahead" : "not ahead", game.steady(),
            game.steady() > 0 ? worst / game.steady() : 0.0);
        if (ahead)
            worstAhead = worst;
        else
            std::printf(
                "not ahead, for reference: slowest frame %.1f ms (%.2f of the decoded-ahead "
                "figure)\n",
                worst, worstAhead > 0 ? worst / worstAhead : 0.0);
    }
    const bool within = worstAhead <= kFrameBudgetMs;
    std::printf("every place change, decoded ahead: slowest frame %.1f ms (budget %.1f ms)%s\n",
                worstAhead, kFrameBudgetMs, within ? "" : "  OVER");
    return allPlayed && within ? 0 : 1;
}
