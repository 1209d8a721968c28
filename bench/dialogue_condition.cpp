// Cost of evaluating one link condition, as the runner does for every link it looks at.
// Goal: at most 2 microseconds per condition.
#include <benchmark/benchmark.h>

#include <memory>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngine.h"
#include "engine/core/Log.h"

namespace {

// The values are picked so that each condition below holds, which runCondition insists on.
std::shared_ptr<const dialogue::DialogueDatabase> smallDatabase() {
    dialogue::DatabaseLoader loader;
    loader.addText(R"(actors: [{name: Rookie, player: true}, {name: manager, Display Name: 組長}]
variables: {BestSelect: 1, NoteNumber: 0, Presentation: false, ChapterProofCount: 3}
quests: {note1-1: success, report001: failure}
)",
                   "bench.yaml");
    return std::make_shared<const dialogue::DialogueDatabase>(loader.finish());
}

// The state and the engine are made once, before the loop, so the time is that of evaluating
// alone. The condition must be true for smallDatabase.
void runCondition(benchmark::State& bench, const char* condition) {
    engine::Log::setStderrEnabled(false);
    dialogue::DialogueState state(smallDatabase());
    dialogue::ScriptEngine scripts(state);
    bool holds = false;
    for (auto _ : bench) {
        holds = scripts.condition(condition, "bench");
        benchmark::DoNotOptimize(holds);
    }
    // Nothing in the loop changes the state, so the last result stands for them all. A condition
    // that fails is reported as an error instead of as a time.
    if (!holds)
        bench.SkipWithError("the condition should hold");
}

void VariableComparison(benchmark::State& bench) {
    runCondition(bench, "Variable[\"NoteNumber\"] == 0");
}
BENCHMARK(VariableComparison);

void VariableAndQuest(benchmark::State& bench) {
    runCondition(bench, "Variable[\"BestSelect\"] == 1 and Quest[\"note1-1\"] == \"success\"");
}
BENCHMARK(VariableAndQuest);

// Each term is true, so no `and` can settle the result early: Presentation is false,
// ChapterProofCount is exactly 3, report001 is a failure and the manager's name matches.
void FourTermsWithAnActorField(benchmark::State& bench) {
    runCondition(bench,
                 "not Variable[\"Presentation\"] and Variable[\"ChapterProofCount\"] >= 3 and "
                 "Quest[\"report001\"] ~= \"success\" and "
                 "Actor[\"manager\"][\"Display Name\"] == \"組長\"");
}
BENCHMARK(FourTermsWithAnActorField);

}  // namespace

BENCHMARK_MAIN();
