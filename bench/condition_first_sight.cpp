// Cost of a link condition the first time the runner looks at it and every time after, over a
// database of many distinct conditions, and what compiling them all when the engine is made
// costs per condition. Goal: at most 2 microseconds per condition, first sight included.
// Each benchmark reports ns per condition (time / items) and the 99th percentile of single
// evaluations (p99_ns).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngine.h"
#include "engine/core/Log.h"

namespace {

constexpr int kConditions = 1000;

std::string conditionFor(int i) {
    return "Variable[\"NoteNumber\"] ~= " + std::to_string(i + 1) +
           " and Quest[\"note1-1\"] == \"success\"";
}

std::shared_ptr<const dialogue::DialogueDatabase> manyConditions() {
    std::string yaml = R"(actors: [{name: Rookie, player: true}, {name: manager}]
variables: {NoteNumber: 0}
quests: {note1-1: success}
conversations:
  - title: Many
    actor: Rookie
    conversant: manager
    entries:
      - id: 0
        links: [)";
    for (int i = 1; i <= kConditions; ++i)
        yaml += (i > 1 ? ", " : "") + std::to_string(i);
    yaml += "]\n";
    for (int i = 1; i <= kConditions; ++i)
        yaml += "      - id: " + std::to_string(i) + "\n        text: line\n        conditions: '" +
                conditionFor(i) + "'\n";
    dialogue::DatabaseLoader loader;
    loader.addText(yaml, "bench.yaml");
    return std::make_shared<const dialogue::DialogueDatabase>(loader.finish());
}

const std::vector<std::string>& conditions() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (int i = 1; i <= kConditions; ++i)
            out.push_back(conditionFor(i));
        return out;
    }();
    return all;
}

// Evaluates every condition once, timing each; the slowest 1% go into p99_ns.
void evaluateAll(benchmark::State& bench, dialogue::ScriptEngine& scripts,
                 std::vector<double>& samples) {
    for (const std::string& c : conditions()) {
        const auto start = std::chrono::steady_clock::now();
        const bool holds = scripts.condition(c, "bench");
        samples.push_back(
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count());
        if (!holds)
            bench.SkipWithError("the condition should hold");
    }
}

void reportPercentile(benchmark::State& bench, std::vector<double>& samples) {
    if (samples.empty())
        return;
    const auto at = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() * 99 / 100);
    std::nth_element(samples.begin(), at, samples.end());
    bench.counters["p99_ns"] = *at;
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()) * kConditions);
}

// Each condition's first evaluation by a fresh engine; making and dropping it is not timed.
void firstSight(benchmark::State& bench, dialogue::DialogueState& state) {
    std::vector<double> samples;
    for (auto _ : bench) {
        bench.PauseTiming();
        auto scripts = std::make_unique<dialogue::ScriptEngine>(state);
        bench.ResumeTiming();
        evaluateAll(bench, *scripts, samples);
        bench.PauseTiming();
        scripts.reset();
        bench.ResumeTiming();
    }
    reportPercentile(bench, samples);
}

void FirstSightOfDatabaseConditions(benchmark::State& bench) {
    engine::Log::setStderrEnabled(false);
    dialogue::DialogueState state(manyConditions());
    firstSight(bench, state);
}
BENCHMARK(FirstSightOfDatabaseConditions)->Unit(benchmark::kMicrosecond);

void SteadyDatabaseConditions(benchmark::State& bench) {
    engine::Log::setStderrEnabled(false);
    dialogue::DialogueState state(manyConditions());
    dialogue::ScriptEngine scripts(state);
    std::vector<double> samples;
    for (auto _ : bench)
        evaluateAll(bench, scripts, samples);
    reportPercentile(bench, samples);
}
BENCHMARK(SteadyDatabaseConditions)->Unit(benchmark::kMicrosecond);

// A condition the database does not hold (a tool or the game passing its own): compiled on
// the spot, as every condition was before the database was compiled up front.
void FirstSightOfUnknownConditions(benchmark::State& bench) {
    engine::Log::setStderrEnabled(false);
    dialogue::DialogueState state(std::make_shared<const dialogue::DialogueDatabase>());
    state.setVariable("NoteNumber", dialogue::Variant::ofInt(0));
    state.setQuestState("note1-1", dialogue::QuestState::Success);
    firstSight(bench, state);
}
BENCHMARK(FirstSightOfUnknownConditions)->Unit(benchmark::kMicrosecond);

// What the engine spends when it is made, per condition of the database.
void CompileWhenTheEngineIsMade(benchmark::State& bench) {
    engine::Log::setStderrEnabled(false);
    dialogue::DialogueState state(manyConditions());
    for (auto _ : bench) {
        dialogue::ScriptEngine scripts(state);
        benchmark::DoNotOptimize(scripts.compiledCount());
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()) * kConditions);
}
BENCHMARK(CompileWhenTheEngineIsMade)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
