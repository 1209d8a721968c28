// Loading a 100 KB screen layout: YAML reading, node and component creation, field reading
// with paths. Goal: at most 16 ms per load in a release build. Beside it: the same screen
// loaded again (its parsed file kept), and the YAML reading alone, which takes most of a
// first load.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/YamlReader.h"
#include "tests/engine/layout/ProbeComponents.h"

namespace {

constexpr int kPanels = 23;
constexpr int kItemsPerPanel = 7;

// A canvas of panels, each a grid of items with an icon: every item has a probe with numbers,
// texts, a colour and two paths (one relative, one absolute), a marker, and a rect.
std::string generateLayout() {
    std::ostringstream out;
    out << "# Generated for the load benchmark.\nnodes:\n  - name: Canvas\n"
           "    rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}\n"
           "    components:\n      - type: Probe\n        label: 畫面\n    children:\n";
    for (int p = 0; p < kPanels; ++p) {
        out << "      - name: Panel_" << p << "\n"
            << "        active: " << (p % 4 == 3 ? "false" : "true") << "\n"
            << "        rect: {anchoredPosition: [0, " << -100 * p << "], size: [1125, 900]}\n"
            << "        components:\n"
            << "          - type: Probe\n"
            << "            target: ./Item_0\n"
            << "            targets: [./Item_0, ./Item_1, ./Item_2]\n"
            << "        children:\n";
        for (int i = 0; i < kItemsPerPanel; ++i) {
            out << "          - name: Item_" << i << "\n"
                << "            rect: {anchoredPosition: [" << (i % 4) * 260 << ", "
                << -(i / 4) * 260 << "], sizeDelta: [240, 240], localScale: [1, 1, 1]}\n"
                << "            components:\n"
                << "              - type: Probe\n"
                << "                count: " << i << "\n"
                << "                speed: " << i * 0.25 << "\n"
                << "                flag: " << (i % 2 ? "true" : "false") << "\n"
                << "                label: \"證物 " << p << "-" << i << "\"\n"
                << "                tint: \"#" << (i % 2 ? "ff8040" : "40c0ff") << "ff\"\n"
                << "                offset: [" << i << ", " << -i << "]\n"
                << "                target: ./Icon\n"
                << "                partner: Canvas/Panel_" << p << "\n"
                << "                numbers: [" << p << ", " << i << ", " << p * i << "]\n"
                << "              - type: Marker\n"
                << "            children:\n"
                << "              - name: Icon\n"
                << "                components: [{type: Probe, mood: 1, target: ..}]\n";
        }
    }
    return out.str();
}

struct BenchContent {
    BenchContent() {
        root = std::filesystem::temp_directory_path() /
               ("casebook_bench_layout_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "screens");
        text = generateLayout();
        std::ofstream(root / "screens" / "bench.yaml", std::ios::binary) << text;
    }
    ~BenchContent() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
    std::string text;
};

std::size_t countNodes(const engine::Node& node) {
    std::size_t n = 1;
    for (const auto& c : node.children())
        n += countNodes(*c);
    return n;
}

// First load: a fresh loader each time, so the file goes through the YAML parser.
void BM_LoadLayout(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    const BenchContent content;
    engine::World world;
    std::vector<std::string> problems;
    auto first = engine::LayoutLoader(content.root).loadScreen(world, "bench", problems);
    if (!first) {
        state.SkipWithError(problems.empty() ? "no tree" : problems.front().c_str());
        return;
    }
    state.counters["layout_kb"] = static_cast<double>(content.text.size()) / 1024.0;
    state.counters["nodes"] = static_cast<double>(countNodes(*first) - 1);
    first.reset();
    for (auto _ : state) {
        auto holder = engine::LayoutLoader(content.root).loadScreen(world, "bench", problems);
        benchmark::DoNotOptimize(holder);
        // Taking the tree down belongs to leaving a screen, not to loading one.
        state.PauseTiming();
        holder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLayout)->Unit(benchmark::kMillisecond);

// The same screen again from the same loader: the file is read and compared, not parsed.
void BM_LoadLayoutAgain(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    const BenchContent content;
    const engine::LayoutLoader loader(content.root);
    engine::World world;
    std::vector<std::string> problems;
    loader.loadScreen(world, "bench", problems);
    for (auto _ : state) {
        auto holder = loader.loadScreen(world, "bench", problems);
        benchmark::DoNotOptimize(holder);
        state.PauseTiming();
        holder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLayoutAgain)->Unit(benchmark::kMillisecond);

// The YAML reading alone (the parser and the Value tree), to show what share of a load it is.
void BM_ReadYamlOnly(benchmark::State& state) {
    const BenchContent content;
    for (auto _ : state) {
        engine::Value doc;
        std::string error;
        if (!engine::YamlReader::read(content.text, "screens/bench.yaml", doc, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ReadYamlOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
