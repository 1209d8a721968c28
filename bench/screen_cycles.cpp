// Memory over many screen changes once warm: the game cycles through every real screen, each
// change at the end of a frame as in a headless or scripted run, two frames on each screen,
// sound silent (the recording backend). Drawn: each frame also drawn by the software renderer
// at the full 1125x2436 canvas, so the picture, glyph, shape and layout caches take part.
// The resident set is read after a warm-up and then about every 1,000 changes, always on the
// same screen (what a screen holds differs by several full-screen pictures); budget: no growth
// (the last reading within 2 MB of the warm one, what the allocator keeps or returns on its own).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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

namespace fs = std::filesystem;

// In rounds through every screen.
constexpr int kWarmRounds = 24;
constexpr int kRounds = 480;
constexpr int kReadEveryRounds = 48;
constexpr int kFramesOnEachScreen = 2;
constexpr double kGrowthBudgetMb = 2;
constexpr float kFrameSeconds = 1.0f / 60;

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The game with its own progress database; drawing into an off-screen canvas when asked.
class Game {
  public:
    Game(engine::FontLibrary& fonts, bool drawn) : game_("cycles"), world_(game_.world()) {
        if (drawn) {
            const engine::Resources* resources = &world_->system<engine::Resources>();
            std::string error;
            canvas_ = engine::OffscreenCanvas::create(
                world_->canvasSize(), fonts,
                [resources](const std::string& p) {
                    return resources->findPicture(p).value_or(fs::path());
                },
                error);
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
    const int changes = kRounds * static_cast<int>(screens.size());
    double warm = 0;
    double highest = 0;
    int failed = 0;
    for (int round = 1; round <= kWarmRounds + kRounds; ++round) {
        for (const std::string& screen : screens)
            failed += game.visit(screen) ? 0 : 1;
        if (round == kWarmRounds) {
            warm = residentMb();
            std::printf("%s: warm after %d changes: %.1f MB resident\n", how,
                        kWarmRounds * static_cast<int>(screens.size()), warm);
            std::fflush(stdout);
        } else if (round > kWarmRounds && (round - kWarmRounds) % kReadEveryRounds == 0) {
            const double now = residentMb();
            highest = std::max(highest, now);
            std::printf("%s:   after %5d more: %.1f MB (%+.1f)\n", how,
                        (round - kWarmRounds) * static_cast<int>(screens.size()), now, now - warm);
            std::fflush(stdout);
        }
    }
    const double growth = residentMb() - warm;
    const bool ok = failed == 0 && growth <= kGrowthBudgetMb;
    std::printf(
        "%s: %d screen changes once warm (%zu screens in turn): resident %.1f -> %.1f MB, growth "
        "%+.1f MB (budget %.0f MB), highest %.1f MB; %d changes did not show their screen%s\n",
        how, changes, screens.size(), warm, warm + growth, growth, kGrowthBudgetMb, highest, failed,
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
