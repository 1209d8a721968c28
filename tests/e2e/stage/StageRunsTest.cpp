#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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
    const game::test::StageContent content(
        fs::temp_directory_path() / ("casebook-stage-content-" + std::to_string(::getpid()) + "-" +
                                     GetParam().stem().string()),
        fs::path(CASEBOOK_TEST_DATA_DIR) / "conversations");
    const Outcome outcome = runScript(GetParam(), data.path(), content.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, StageRunTest, ::testing::ValuesIn(scripts()), scriptName);

}  // namespace
