// The game logic of one frame of stage 1-1, the real screen and conversation: first while a
// line types (the typewriter, the in-stage controller's lookups, the popups' tweens), then
// while the choice menu is up. Drawing is not counted. The goal is 500 us of logic per frame;
// `goal_ratio` below 1 means the goal is met.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Visibility.h"
#include "services/ServiceHub.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoalUs = 500;
constexpr const char* kContinueButtons[] = {
    "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/PC Subtitle Panel/Continue Button",
    "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/NPC Subtitle Panel/Continue Button"};
constexpr const char* kMenu = "Canvas/Dialogue UI/Icon Menu Panel";

// Stage 1-1 as a player meets it, on a progress database of its own.
class StageOne {
  public:
    StageOne() : game_("stage"), world_(game_.world()) {
        engine::Log::setStderrEnabled(false);
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        harness_ = std::make_unique<engine::Harness>(*world_);
        if (!harness_->load("stage1-1"))
            engine::Log::error("bench: stage1-1 did not load");
        harness_->seconds(4.5f);  // the loading cover lifts; the first line types
    }
    engine::World& world() { return *world_; }
    engine::Harness& harness() { return *harness_; }
    bool menuUp() const {
        const engine::Node* menu = harness_->node(kMenu);
        return menu && engine::isVisible(*menu);
    }
    // Taps the continue button of whichever subtitle is up: the next line starts typing.
    void nextLine() {
        for (const char* button : kContinueButtons) {
            if (harness_->isActive(button)) {
                harness_->tap(button);
                return;
            }
        }
        harness_->frames(1);
    }
    // Reads on, a line every half second, until the first choice menu shows.
    bool readToMenu() {
        for (int frame = 0; frame < 60 * 60 && !menuUp(); ++frame) {
            if (frame % 30 == 0)
                nextLine();
            else
                harness_->frames(1);
        }
        return menuUp();
    }

  private:
    BenchGame game_;
    engine::World* world_;
    std::unique_ptr<engine::Harness> harness_;
};

// Microseconds of logic per frame, beside the goal, as plain figures.
void reportFrame(benchmark::State& state, StageOne& stage,
                 std::chrono::steady_clock::duration spent) {
    std::size_t nodes = 0;
    stage.world().forEachNode([&](engine::Node&) { ++nodes; }, false);
    const double usPerFrame =
        std::chrono::duration<double, std::micro>(spent).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["active_nodes"] = static_cast<double>(nodes);
    state.counters["us_per_frame"] = usPerFrame;
    state.counters["goal_us"] = kGoalUs;
    state.counters["goal_ratio"] = usPerFrame / kGoalUs;
}

void BM_StageLogicWhileALineTypes(benchmark::State& state) {
    StageOne stage;
    int frame = 0;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A fresh line every second keeps the typewriter busy, as a reader does.
        if (++frame % 60 == 0) {
            state.PauseTiming();
            stage.nextLine();
            state.ResumeTiming();
        }
        stage.world().step(1.0f / 60);
        spent += std::chrono::steady_clock::now() - start;
    }
    reportFrame(state, stage, spent);
}
BENCHMARK(BM_StageLogicWhileALineTypes)->Unit(benchmark::kMicrosecond);

void BM_StageLogicWhileTheMenuIsUp(benchmark::State& state) {
    StageOne stage;
    if (!stage.readToMenu()) {
        state.SkipWithError("stage 1-1 showed no choice menu");
        return;
    }
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stage.world().step(1.0f / 60);
        spent += std::chrono::steady_clock::now() - start;
    }
    reportFrame(state, stage, spent);
}
BENCHMARK(BM_StageLogicWhileTheMenuIsUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
