/*
 * Checks the floor rules in three ways: on the program's own sources, which must give no problem,
 * on a small sample tree with known violations, whose report must match word for word, and on
 * mayInclude alone with a table of pairs. A change to a floor table or to the wording of a message
 * therefore has to be followed here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/floors/FloorCheck.h"

namespace casebook::test {
namespace {

// One problem to a line, for the failure message; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems)
        all += p + "\n";
    return all;
}

TEST(Floors, EveryIncludeOfTheGameTheEngineAndTheDialogueComesFromItsOwnPartOrALowerFloor) {
    // The list holds pointers because it cannot hold references; the plans are statics, so the
    // pointers stay valid.
    for (const FloorPlan* plan : {&gameFloors(), &engineFloors(), &dialogueFloors()}) {
        const std::vector<std::string> problems = floorViolations(CASEBOOK_SOURCE_DIR, *plan);
        EXPECT_TRUE(problems.empty()) << plan->top << ":\n" << joined(problems);
    }
}

TEST(Floors, TheCheckReportsEachIncludeAgainstTheFloorsWithFileAndLine) {
    const std::filesystem::path tree = std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / "tree";
    const std::vector<std::string> game = {
        "game/Loose.h:1: a file directly in game/ is on no floor; add the folder to the floor "
        "table",
        "game/extras/Stray.h:1: extras is on no floor; add the folder to the floor table",
        "game/play/Level.h:3: play includes from tools; play may include only data, shell, "
        "economy",
        "game/play/Level.h:5: play includes from devpanel; play may include only data, shell, "
        "economy",
        "game/shell/SoundManager.h:4: shell includes from economy; shell may include only data",
    };
    EXPECT_EQ(floorViolations(tree, gameFloors()), game);
    // Runner.h and DialogueController.h lie in the same folder, yet the second belongs to
    // "controller" on floor 2, so including it from floor 0 is a problem. DialogueController.h
    // itself may include from save and is not listed.
    const std::vector<std::string> dialogue = {
        "dialogue/Runner.h:3: a file directly in dialogue/ includes from controller; a file "
        "directly in dialogue/ may include only nothing else of dialogue/",
        "dialogue/save/Slots.h:4: save includes from controller; save may include only "
        "dialogue/*",
    };
    EXPECT_EQ(floorViolations(tree, dialogueFloors()), dialogue);
}

TEST(Floors, APartMayIncludeItselfAndLowerFloorsOnly) {
    struct Case {
        const FloorPlan& plan;
        const char* from;
        const char* to;
        bool allowed;
    };
    // Covers the same part, lower and higher floors, neighbours on one floor, and parts without a
    // floor on either side. The part "" is refused in game but is the bottom floor in dialogue.
    const Case cases[] = {
        {gameFloors(), "data", "data", true},
        {gameFloors(), "data", "shell", false},
        {gameFloors(), "economy", "shell", true},
        {gameFloors(), "play", "tools", false},
        {gameFloors(), "investigation", "play", false},
        {gameFloors(), "devpanel", "collection", true},
        {gameFloors(), "tools", "devpanel", false},
        {gameFloors(), "extras", "extras", false},
        {gameFloors(), "extras", "data", false},
        {gameFloors(), "data", "extras", false},
        {gameFloors(), "", "data", false},
        {engineFloors(), "render", "ui", false},
        {engineFloors(), "ui", "render", true},
        {engineFloors(), "sdl", "video", true},
        {engineFloors(), "core", "tween", false},
        {dialogueFloors(), "save", "", true},
        {dialogueFloors(), "save", "controller", false},
        {dialogueFloors(), "controller", "save", true},
        {dialogueFloors(), "ui", "controller", true},
        {dialogueFloors(), "", "reading", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.plan.mayInclude(c.from, c.to), c.allowed)
            << c.plan.top << ": " << c.from << " -> " << c.to;
    }
}

}  // namespace
}  // namespace casebook::test
