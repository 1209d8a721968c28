// Memory over many screen changes once warm: the game cycles through every real screen, each
// change at the end of a frame as in a headless or scripted run, two frames on each screen,
// sound silent (the recording backend). Drawn: each frame also drawn by the software renderer
// at the full 1125x2436 canvas, so the picture, glyph, shape and layout caches take part.
// The resident set is read after a warm-up and then about every 500 changes, always on the
// same screen (what a screen holds differs by several full-screen pictures), beside what the
// allocator has handed out and what it keeps free. Budget: no growth, judged on the trend and
// not on one reading, since the allocator keeps and returns freed memory on its own: the
// lowest reading of the last third of the run is at most 2 MiB above the lowest of the first
// third (the warm reading included). A leak raises every later reading, the lowest ones too.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "game/data/ScreenNames.h"
#include "services/ServiceHub.h"

namespace {

// In rounds through every screen. Warm once what is kept within a bound is full: the caches
// fill in a few rounds, the log's last 20,000 lines (about 5 a change) in about 3,700 changes,
// which otherwise showed as 1.1 MiB of growth in the first third of the run.
constexpr int kWarmRounds = 192;
constexpr int kRounds = 480;
constexpr int kReadEveryRounds = 24;
constexpr int kFramesOnEachScreen = 2;
constexpr double kGrowthBudgetMb = 2;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kMb = 1024.0 * 1024.0;

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

struct Reading {
    int changes = 0;  // once warm
    double residentMb = 0;
};

bool lessResident(const Reading& a, const Reading& b) {
    return a.residentMb < b.residentMb;
}

double lowest(std::vector<Reading>::const_iterator from, std::vector<Reading>::const_iterator to) {
    return std::min_element(from, to, lessResident)->residentMb;
}

// One line a reading; the first, when warm, is what the others are told against.
void print(const char* how, const Reading& reading, const Reading& warm, int warmChanges) {
    const struct mallinfo2 heap = mallinfo2();
    if (reading.changes == 0)
        std::printf("%s: warm after %d changes: %.1f MiB resident", how, warmChanges,
                    reading.residentMb);
    else
        std::printf("%s:   after %5d more: %.1f MiB (%+.1f)", how, reading.changes,
                    reading.residentMb, reading.residentMb - warm.residentMb);
    std::printf("; allocator: %.1f MiB in use, %.1f MiB kept free\n",
                static_cast<double>(heap.uordblks + heap.hblkhd) / kMb,
                static_cast<double>(heap.fordblks) / kMb);
    std::fflush(stdout);
}

// The lowest reading of the last third against the lowest of the first third.
struct Trend {
    double firstMb = 0;
    double lastMb = 0;
    double growthMb() const { return lastMb - firstMb; }
};

Trend trendOf(const std::vector<Reading>& readings) {
    const std::ptrdiff_t third = static_cast<std::ptrdiff_t>(readings.size()) / 3;
    return {lowest(readings.begin(), readings.begin() + third),
            lowest(readings.end() - third, readings.end())};
}

// The game with its own progress database; drawing into an off-screen canvas when asked.
class Game {
  public:
    Game(engine::FontLibrary& fonts, bool drawn) : game_("cycles"), world_(game_.world()) {
        if (drawn) {
            std::string error;
            canvas_ = engine::OffscreenCanvas::create(
                world_->canvasSize(), fonts,
                engine::picturesOf(world_->system<engine::Resources>()), error);
        }
    }
    bool ready(bool drawn) const { return !drawn || canvas_; }

    // Asks for the screen in a frame; it is shown at that frame's end. False when it is not.
    bool visit(const std::string& screen) {
        world_->loadScreen(screen);
        for (int i = 0; i < kFramesOnEachScreen; ++i) {
            world_->step(kFrameSeconds);
            if (canvas_)
                canvas_->render(builder_.build(*world_));
        }
        return world_->screenName() == screen;
    }

  private:
    BenchGame game_;
    engine::World* world_;
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
    engine::DrawListBuilder builder_;
};

// True when the resident set did not grow past its budget once warm.
bool cycle(engine::FontLibrary& fonts, bool drawn) {
    const char* how = drawn ? "drawn" : "not drawn";
    Game game(fonts, drawn);
    if (!game.ready(drawn)) {
        std::printf("%s: no canvas to draw into\n", how);
        return false;
    }
    const std::vector<std::string> screens = game::ScreenNames::All();
    const int perRound = static_cast<int>(screens.size());
    std::vector<Reading> readings;
    int failed = 0;
    for (int round = 1; round <= kWarmRounds + kRounds; ++round) {
        for (const std::string& screen : screens)
            failed += game.visit(screen) ? 0 : 1;
        const int sinceWarm = round - kWarmRounds;
        if (sinceWarm >= 0 && sinceWarm % kReadEveryRounds == 0) {
            readings.push_back({sinceWarm * perRound, residentMb()});
            print(how, readings.back(), readings.front(), kWarmRounds * perRound);
        }
    }
    const Trend trend = trendOf(readings);
    const bool ok = failed == 0 && trend.growthMb() <= kGrowthBudgetMb;
    const auto [least, most] = std::minmax_element(readings.begin(), readings.end(), lessResident);
    std::printf(
        "%s: %d screen changes once warm (%d screens in turn), %zu readings: lowest resident "
        "%.1f MiB in the first third, %.1f MiB in the last, growth %+.1f MiB (budget %.0f MiB); "
        "readings from %.1f to %.1f MiB; %d changes did not show their screen%s\n",
        how, kRounds * perRound, perRound, readings.size(), trend.firstMb, trend.lastMb,
        trend.growthMb(), kGrowthBudgetMb, least->residentMb, most->residentMb, failed,
        ok ? "" : "  OVER");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setStderrEnabled(false);
    engine::setContentRoot(CASEBOOK_CONTENT_DIR);
    engine::FontLibrary fonts(engine::findChineseFont(false), engine::findChineseFont(true));
    const bool onlyDrawn = argc > 1 && std::string(argv[1]) == "--drawn";
    const bool notDrawn = onlyDrawn || cycle(fonts, false);
    const bool drawn = cycle(fonts, true);
    return notDrawn && drawn ? 0 : 1;
}
