// One engine frame of a busy screen: 2,000 nodes (panels, images, texts, canvas groups) with
// 200 tweens running, stepped at 60 fps, plus the draw list a renderer would get: the game
// logic of a frame without drawing pixels. The goal is 500 us per frame; `frame_us` is the
// mean per frame and `goal_ratio` below 1 means the goal is met.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kPanels = 100;  // each: a panel node, a group, 9 images, 9 texts = 20 nodes
constexpr int kTweens = 200;
constexpr double kGoalUs = 500;

// Fills `movers` with the icons, 9 for each of the 100 panels, so 900 nodes for the tweens to pick
// from. The Canvas node comes on top of the 2,000.
void buildScreen(engine::World& world, std::vector<engine::Node*>& movers) {
    engine::Node* canvas = world.createNode("Canvas");
    canvas->addComponent<engine::Canvas>();
    for (int p = 0; p < kPanels; ++p) {
        engine::Node* panel = canvas->addChild("Panel" + std::to_string(p));
        panel->addComponent<engine::Image>()->setPicture("UI/panel_card");
        engine::Node* group = panel->addChild("Group");
        group->addComponent<engine::CanvasGroup>();
        for (int i = 0; i < 9; ++i) {
            engine::Node* icon = group->addChild("Icon" + std::to_string(i));
            icon->addComponent<engine::Image>()->setPicture("UI/icon_star");
            icon->setLocalPosition({static_cast<float>(i * 60), static_cast<float>(p * 20), 0});
            movers.push_back(icon);
            engine::Node* label = group->addChild("Label" + std::to_string(i));
            label->addComponent<engine::Text>()->setText("案件紀錄 " + std::to_string(i));
        }
    }
}

// Starts 200 tweens of one second, 50 of each kind. Steps of 7 through the 900 icons wrap round (i
// = 128 gives 896, i = 129 gives 3) but never hit the same icon twice in a batch, since 7 and 900
// share no factor. `offset` shifts every pick along by one per round.
void startTweens(engine::World& world, const std::vector<engine::Node*>& movers, int offset) {
    auto& tweens = engine::tweens(world);
    for (int i = 0; i < kTweens; ++i) {
        engine::Node* n = movers[static_cast<std::size_t>((i * 7 + offset) % movers.size())];
        switch (i % 4) {
            case 0:
                tweens.moveLocalY(n, 300, 1.0f).ease(engine::Ease::OutQuad);
                break;
            case 1:
                tweens.scaleTo(n, 0.65f, 1.0f).ease(engine::Ease::OutBack);
                break;
            case 2:
                tweens.rotateTo(n, {0, 0, 90}, 1.0f);
                break;
            default:
                tweens.punchScale(n, {0.35f, 0.35f, 0}, 1.0f);
                break;
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    engine::World world;
    std::vector<engine::Node*> movers;
    buildScreen(world, movers);
    engine::DrawListBuilder builder;
    engine::DrawList list;
    int round = 0;
    startTweens(world, movers, round);
    // One frame is run before the measuring, so work done only on the first step stays out of the
    // mean.
    world.step(1.0f / 60);
    std::size_t nodes = 0;
    world.forEachNode([&](engine::Node&) { ++nodes; }, true);
    // Adds up the step and the draw list alone. The frame_us counter comes from this sum, so
    // restarting tweens does not count in it.
    std::chrono::duration<double, std::micro> stepped{0};
    for (auto _ : state) {
        // The tweens last a second, about 60 frames, so they run out again and again during a long
        // run. As soon as one has ended a whole new batch is started, before the step, to keep the
        // load up.
        if (engine::tweens(world).activeCount() < kTweens) {
            state.PauseTiming();
            startTweens(world, movers, ++round);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        world.step(1.0f / 60);
        builder.build(world, list);
        benchmark::DoNotOptimize(list.data());
        stepped += std::chrono::steady_clock::now() - start;
    }
    // Each pass of the loop is exactly one frame, so the iteration count is the frame count.
    const double frameUs = stepped.count() / static_cast<double>(state.iterations());
    state.counters["nodes"] = static_cast<double>(nodes);
    // This is the constant, not a count of the tweens running.
    state.counters["tweens"] = kTweens;
    // The list is built again each frame, so this is the size of the last one.
    state.counters["draw_commands"] = static_cast<double>(list.size());
    state.counters["frame_us"] = frameUs;
    state.counters["goal_us"] = kGoalUs;
    // A mean of 400 us gives 0.8.
    state.counters["goal_ratio"] = frameUs / kGoalUs;
    // The library may call this function several times while it settles on an iteration count, so
    // the line can be printed more than once.
    std::printf("engine frame (logic and draw list, no pixels): %.1f us (goal: %.0f us)\n", frameUs,
                kGoalUs);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
