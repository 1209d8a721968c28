/*
 * Runs the casebook program through the stage screens as a separate process, on the game's content
 * with this folder's conversations put in place of its own. The scripts in the data folder each
 * become a test with its own data and content folders. The last test starts the program twice on
 * one data folder to see what is kept when the game is closed. The linked content folder is
 * deleted with its object, so that object has to live until the last run using it has ended.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/ScriptRun.h"
#include "tests/e2e/stage/StageContent.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using e2e::Outcome;
using e2e::runScript;
using e2e::scriptName;
using e2e::scripts;

// Scripted runs through the stage screens, on the game's content with the short stand-in
// conversations of this folder's data.
class StageRunTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(StageRunTest, EveryExpectationHolds) {
    engine::test::TempFolder data;
    // StageContent starts by deleting its folder, so the process id and the script's name keep
    // tests running side by side from removing each other's. The folder holds links, and deleting
    // it leaves what they point to in place.
    const game::test::StageContent content(
        fs::temp_directory_path() / ("casebook-stage-content-" + std::to_string(::getpid()) + "-" +
                                     GetParam().stem().string()),
        fs::path(CASEBOOK_TEST_DATA_DIR) / "conversations");
    const Outcome outcome = runScript(GetParam(), data.path(), content.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, StageRunTest, ::testing::ValuesIn(scripts()), scriptName);

// Goes from the start page into stage 1-1 and checks that the screen has changed. Both runs of the
// restart test include it, and its last line ends with a newline so that more commands can follow
// directly.
constexpr const char* kIntoStage1_1 =
    "tap Canvas/Button_Start\n"
    "frames 1\n"
    "tap Canvas/Page1/ChapterScroll/Column/Chapter1/Header\n"
    "wait 0.6\n"
    "tap Canvas/Page1/ChapterScroll/Column/Chapter1/StageItem/Stage1\n"
    "wait 1\n"
    "tap Canvas/Panel_StartStage/Content/Button_Play\n"
    "frames 1\n"
    "expect-screen stage1-1\n"
    "wait 4.2\n";

// Two runs of the program on one data folder: the first line of stage 1-1, read in the first
// run, is passed at once in the second (started over, not resumed), with skipping switched on.
TEST(ReadLinesAcrossRestarts, ALineReadBeforeTheGameClosedIsSkippedAfterItStartsAgain) {
    engine::test::TempFolder folder;
    const game::test::StageContent content(
        fs::temp_directory_path() /
            ("casebook-stage-content-" + std::to_string(::getpid()) + "-restart"),
        fs::path(CASEBOOK_TEST_DATA_DIR) / "conversations");
    // Both runs are given this one folder; what the first has saved in it is how the second knows
    // the line was read.
    fs::create_directories(folder / "data");
    // Writes the text as a script and runs it. The stream is closed before the program starts, and
    // both runs share the same content folder, so they meet the same conversations.
    const auto run = [&](const std::string& name, const std::string& text) {
        const fs::path script = folder / name;
        std::ofstream(script) << text;
        return runScript(script, folder / "data", content.path());
    };
    // Ends with a newline because it completes an "expect-visible " command that other commands
    // may follow.
    const std::string menu =
        "Canvas/Dialogue UI/Response Menu Panel/Response Buttons/Response Button 1\n";
    // One tap on the continue button brings up the response menu, so the first line counts as
    // read. The run then leaves through the exit dialog while the stage is still unfinished.
    const Outcome first = run("read.script", std::string(kIntoStage1_1) +
                                                 "tap Canvas/Dialogue UI/Dialogue Panel/Dialogue "
                                                 "Space Panel/NPC Subtitle Panel/Continue Button\n"
                                                 "frames 2\n"
                                                 "expect-visible " +
                                                 menu +
                                                 "back\n"
                                                 "frames 1\n"
                                                 "tap Canvas/PopCanvas/Panel_Exit/Card/Right\n"
                                                 "frames 1\n"
                                                 "expect-screen 000_LevelScene\n");
    // Stops here on a failure, since the second run proves nothing unless the first has read the
    // line.
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // There is no tap on the continue button in this run: the response button must be visible two
    // frames after starting over, which happens only if the first line was passed by itself. The
    // switch is turned on before the stage is entered.
    const Outcome second = run("skip.script",
                               "tap Canvas/Button_Settings\n"
                               "frames 1\n"
                               "tap Settings/Panel/Card/SkipReadLines/Switch\n"
                               "tap Settings/Panel/Card/Close\n"
                               "frames 1\n" +
                                   std::string(kIntoStage1_1) +
                                   // The first run left mid-stage: start over rather than resume.
                                   "tap Canvas/Dialogue UI/Resume Offer/Dialog/Card/Left\n"
                                   "frames 2\n"
                                   "expect-visible " +
                                   menu);
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

}  // namespace
