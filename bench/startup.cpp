// From nothing to the first frame, headless, as the program starts: the fonts found and opened,
// a world with the layout screen source, the first screen (content/screens/000_MainScene.yaml)
// loaded, one frame stepped and drawn by the software renderer at the full 1125x2436 canvas.
// Every iteration starts afresh. The goal is 150 ms; `goal_ratio` below 1 means it is met.
// `fonts_ms`, `screen_ms` and `frame_ms` split the time. Measured with the frame drawn straight
// into the surface, as the game draws it, and through SDL's software renderer alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "game/data/ScreenNames.h"

namespace {

constexpr double kGoalMs = 150;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct StartTimes {
    double fonts = 0, screen = 0, frame = 0;
};

// One start; false when the screen or the canvas cannot be made.
bool startToFirstFrame(engine::PixelPath path, StartTimes& times) {
    Clock::time_point t = Clock::now();
    engine::FontLibrary fonts(engine::findChineseFont(false), engine::findChineseFont(true));
    times.fonts += msSince(t);

    t = Clock::now();
    engine::World world;
    world.setScreenSource(std::make_unique<engine::LayoutScreenSource>());
    const bool loaded = world.loadScreenNow(game::ScreenNames::kMainScene);
    times.screen += msSince(t);
    if (!loaded)
        return false;

    t = Clock::now();
    std::string error;
    auto canvas = engine::OffscreenCanvas::create(
        world.canvasSize(), fonts, engine::picturesOf(world.system<engine::Resources>()), error,
        path);
    if (!canvas)
        return false;
    world.step(1.0f / 60);
    canvas->render(engine::DrawListBuilder().build(world));
    benchmark::DoNotOptimize(canvas->pixel({562, 1218}));
    times.frame += msSince(t);
    return true;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    engine::setContentRoot(CASEBOOK_CONTENT_DIR);
    const engine::PixelPath path =
        state.range(0) == 0 ? engine::PixelPath::Direct : engine::PixelPath::SdlOnly;
    state.SetLabel(path == engine::PixelPath::Direct ? "direct" : "SDL alone");
    StartTimes times;
    for (auto _ : state) {
        if (!startToFirstFrame(path, times)) {
            state.SkipWithError("the first screen or the canvas cannot be made");
            return;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fonts_ms"] = times.fonts / n;
    state.counters["screen_ms"] = times.screen / n;
    state.counters["frame_ms"] = times.frame / n;
    state.counters["ms"] = (times.fonts + times.screen + times.frame) / n;
    state.counters["goal_ratio"] = (times.fonts + times.screen + times.frame) / n / kGoalMs;
}
BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
