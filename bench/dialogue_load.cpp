// Loading a conversation file of 500 entries (texts, menus, conditions, scripts, sequences,
// custom fields and links) from disk into a database. Goal: at most 10 ms per load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogue/DatabaseLoader.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 500;

// Writes the YAML by hand, so the spaces at the start of each piece matter: they decide which
// entry or field a line belongs to.
std::string fiveHundredEntries() {
    std::string y =
        "actors:\n  - {name: Rookie, player: true, Display Name: 菜鳥}\n"
        "  - {name: manager, Display Name: 組長, portrait: Portraits/manager}\n"
        "variables:\n  BestSelect: 0\n  NoteNumber: 0\n"
        "quests:\n  note1-1: unassigned\n"
        "conversations:\n  - title: Long\n    actor: Rookie\n    conversant: manager\n"
        "    entries:\n";
    for (int i = 0; i < kEntries; ++i) {
        const std::string id = std::to_string(i);
        // Two entries of every four are the player's (1, 2, 5, 6 and so on), 250 of the 500, and
        // these alone get a menu text, conditions and a custom field.
        const bool player = i % 4 == 1 || i % 4 == 2;
        y += "      - id: " + id + "\n";
        if (player) {
            y += "        speaker: Rookie\n        menu: 選項" + id + "\n";
            y += "        conditions: Variable[\"BestSelect\"] >= 0 and Quest[\"note1-1\"] ~= "
                 "\"failure\"\n";
            y += "        fields:\n          Icon: Regular\n";
        }
        // A block text, so its line has to be indented deeper than the `text` key.
        y += "        text: |\n          這是第 " + id +
             " 句台詞，昨晚十點左右，有人在巷子裡聽見了尖叫聲。\n";
        if (i % 10 == 0)
            y += "        script: Variable[\"NoteNumber\"] = " + id + "\n";
        if (i % 7 == 0)
            y += "        sequence: SetActive(Image_EXP, false); Delay(1)\n";
        // Links go to the next two entries, cut off at the end so that none points past the last:
        // 497 links to 498 and 499, 498 to 499 alone, and 499 to nothing.
        if (i + 1 < kEntries)
            y += "        links: [" + std::to_string(i + 1) +
                 (i + 2 < kEntries ? ", " + std::to_string(i + 2) : std::string()) + "]\n";
    }
    return y;
}

void LoadFiveHundredEntries(benchmark::State& bench) {
    engine::Log::setStderrEnabled(false);
    const fs::path folder = fs::temp_directory_path() / "casebook-bench-conversations";
    fs::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before the first load.
    std::ofstream(folder / "long.yaml") << fiveHundredEntries();
    std::size_t entries = 0;
    for (auto _ : bench) {
        // Both the error list and the database are made anew in each pass, so freeing the loaded
        // database is part of the measured time.
        std::vector<std::string> errors;
        const dialogue::DialogueDatabase db = dialogue::loadDatabase(folder, errors);
        entries = db.conversations.empty() ? 0 : db.conversations[0].entries.size();
        if (!errors.empty()) {
            bench.SkipWithError(errors.front().c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    fs::remove_all(folder);
    // Catches a load that gave no error but came back with fewer entries.
    if (entries != kEntries)
        bench.SkipWithError("the file did not load whole");
    bench.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(LoadFiveHundredEntries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
