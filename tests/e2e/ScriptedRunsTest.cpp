/*
 * Runs the casebook program as a separate process on input scripts and judges it by its exit code
 * and printed text. The scripts in the data folder each become a test that must exit with 0, and
 * the artists' script must also leave its pictures behind. The last group writes short scripts
 * that must fail, with a given message at a given line. Each run has a new temporary data folder,
 * so nothing saved by one run reaches another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/ScriptRun.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using e2e::Outcome;
using e2e::runScript;
using e2e::scriptName;
using e2e::scripts;

class ScriptedRunTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(ScriptedRunTest, EveryExpectationHolds) {
    engine::test::TempFolder data;
    const Outcome outcome = runScript(GetParam(), data.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

// The folder is listed when the tests are registered, so a new .script file becomes a test without
// a change here. Its stem becomes part of the test name, so it must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptedRunTest, ::testing::ValuesIn(scripts()), scriptName);

// The artists' walk through every screen still walks: each screen it names is there, and each
// picture it takes is written.
TEST(ScreenRenderWalk, RunsToItsEndAndWritesEveryPicture) {
    engine::test::TempFolder data;
    engine::test::TempFolder pictures;
    const fs::path walk = fs::path(CASEBOOK_SOURCE_DIR) / "tools/art/render_screens.script";
    const Outcome outcome = runScript(walk, data.path(), CASEBOOK_CONTENT_DIR, pictures.path());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    std::ifstream script(walk);
    int asked = 0;
    for (std::string line; std::getline(script, line);) {
        // "screenshot " is 11 characters long, so substr(11) leaves the picture's file name, which
        // is looked up in the folder the program ran in.
        if (line.rfind("screenshot ", 0) == 0) {
            ++asked;
            EXPECT_TRUE(fs::is_regular_file(pictures.path() / line.substr(11))) << line;
        }
    }
    // Without this count the loop would pass without checking anything if the script no longer had
    // lines starting with that command.
    EXPECT_GT(asked, 10);
}

// The same checks against the real screens where what they look for did not happen: each
// script fails at its last line with what the player would have seen instead.
struct Unseen {
    const char* name;
    std::string script;
    // Starts with the number of the failing line, since the test puts the script's path and a
    // colon in front: "4: expected ..." is searched for as "<path>:4: expected ...".
    const char* failure;
};

class UnseenOutcome : public ::testing::TestWithParam<Unseen> {};

TEST_P(UnseenOutcome, FailsTheRunAtTheLineThatLooksForIt) {
    engine::test::TempFolder folder;
    const fs::path script = folder / "unseen.script";
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before the program reads it.
    std::ofstream(script) << GetParam().script;
    fs::create_directories(folder / "data");
    const Outcome outcome = runScript(script, folder / "data");
    // Exactly 1 is asked for, because runScript gives -1 when the program could not be run or did
    // not exit normally, and that must not pass as the expected failure.
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find(script.string() + ":" + GetParam().failure), std::string::npos)
        << outcome.output;
}

constexpr const char* kStartPageWithoutTickets =
    "set-pref TICKETS 0\n"
    "load 000_LevelScene\n"
    "tap Canvas/Page1/ChapterScroll/Column/Chapter1/Header\n"
    "wait 0.6\n"
    "tap Canvas/Page1/ChapterScroll/Column/Chapter1/StageItem/Stage1\n"
    "wait 1\n";

std::string unseenName(const ::testing::TestParamInfo<Unseen>& info) {
    return info.param.name;
}

// The number at the start of each message is the position of the script's last line. Adding or
// removing a command means changing that number too.
INSTANTIATE_TEST_SUITE_P(
    Scripts, UnseenOutcome,
    ::testing::Values(
        // Play was never tapped: the popup is there, active, but nobody can see it.
        Unseen{"PopupThatNeverShowed",
               "set-pref TICKETS 0\n"
               "load 000_LevelScene\n"
               "expect-active NeedTickets\n"
               "expect-visible NeedTickets/Card\n",
               "4: expected 'NeedTickets/Card' visible, got transparent (alpha 0.00)"},
        Unseen{"PopupLaterButtonBeforeItShows",
               "set-pref TICKETS 0\n"
               "load 000_LevelScene\n"
               "expect-interactable NeedTickets/Card/Later\n",
               "3: expected 'NeedTickets/Card/Later' interactable, got a canvas group above it "
               "not interactable"},
        // A second click after the drawer has opened folds it again, with the button click.
        Unseen{"FoldClickAfterTheDrawerOpened",
               "tap Canvas/Button_Start\n"
               "frames 1\n"
               "tap Canvas/Page1/ChapterScroll/Column/Chapter1/Header\n"
               "wait 1\n"
               "mark\n"
               "tap Canvas/Page1/ChapterScroll/Column/Chapter1/Header\n"
               "expect-no-sound Audio/GUI_Select_29\n",
               "7: expected sound 'Audio/GUI_Select_29' not heard since the mark, got it played "
               "once"},
        Unseen{"StartPageSlidAway",
               (std::string(kStartPageWithoutTickets) +
                "tap Canvas/TopBar/BackButton\n"
                "wait 1\n"
                "expect-active Canvas/Panel_StartStage\n"
                "expect-visible Canvas/Panel_StartStage/Content\n"),
               "10: expected 'Canvas/Panel_StartStage/Content' visible, got off the canvas"},
        Unseen{"QuitDialogClosedInstead",
               "back\n"
               "tap Canvas/Panel_Exit/Card/Right\n"
               "expect-quit\n",
               "3: expected a quit request, got none"}),
    unseenName);

}  // namespace
