/*
 * Runs the floor check over the real sources, where it must find nothing, and over a small tree
 * with known breaches, where the whole report must match word for word. A table of folder pairs
 * then tests the rule without any files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/floors/FloorCheck.h"

namespace game::test {
namespace {

TEST(Floors, EveryIncludeOfTheGameComesFromItsOwnFolderOrALowerFloor) {
    const std::vector<std::string> problems = floorViolations(CASEBOOK_SOURCE_DIR);
    // Joined into one text, so that a failing run shows all breaches at once.
    std::string all;
    for (const std::string& p : problems)
        all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(Floors, TheCheckReportsEachIncludeAgainstTheFloorsWithFileAndLine) {
    const std::vector<std::string> expected = {
        "game/Loose.h:1: a file directly in game/ is on no floor; add the folder to the floor "
        "table",
        "game/extras/Stray.h:1: extras is on no floor; add the folder to the floor table",
        "game/play/Level.h:3: play includes from tools; play may include only data, shell, "
        "economy",
        "game/play/Level.h:5: play includes from devpanel; play may include only data, shell, "
        "economy",
        "game/shell/SoundManager.h:4: shell includes from economy; shell may include only data",
    };
    EXPECT_EQ(floorViolations(std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / "tree"), expected);
}

TEST(Floors, AFolderMayIncludeItselfAndLowerFloorsOnly) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Covers siblings on one floor and, with extras, a folder unknown to the table on either side.
    const Case cases[] = {
        {"data", "data", true},       {"data", "shell", false},    {"shell", "data", true},
        {"shell", "economy", false},  {"economy", "shell", true},  {"economy", "play", false},
        {"play", "economy", true},    {"play", "tools", false},    {"investigation", "play", false},
        {"collection", "data", true}, {"devpanel", "tools", true}, {"devpanel", "collection", true},
        {"tools", "devpanel", false}, {"extras", "extras", false}, {"extras", "data", false},
        {"data", "extras", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

}  // namespace
}  // namespace game::test
