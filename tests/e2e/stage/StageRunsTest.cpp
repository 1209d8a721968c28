#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/stage/StageContent.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Scripted runs through the stage screens, on the game's content with the short stand-in
// conversations of this folder's data.
std::vector<fs::path> scripts() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(CASEBOOK_TEST_DATA_DIR)) {
        if (entry.path().extension() == ".script")
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome runScript(const fs::path& script, const fs::path& dataFolder, const fs::path& content) {
    const fs::path program = fs::path(CASEBOOK_BINARY_DIR) / "app" / "casebook";
    const std::string command = quoted(program) + " --data-dir " + quoted(dataFolder) +
                                " --content " + quoted(content) + " --script " + quoted(script) +
                                " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        outcome.output += buffer;
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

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

std::string scriptName(const ::testing::TestParamInfo<fs::path>& script) {
    return script.param.stem().string();
}

INSTANTIATE_TEST_SUITE_P(Scripts, StageRunTest, ::testing::ValuesIn(scripts()), scriptName);

}  // namespace
