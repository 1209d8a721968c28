#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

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

// Runs the casebook program on a fresh data folder, as a player's first start.
Outcome runScript(const fs::path& script, const fs::path& dataFolder) {
    const fs::path program = fs::path(CASEBOOK_BINARY_DIR) / "app" / "casebook";
    const std::string command = quoted(program) + " --data-dir " + quoted(dataFolder) +
                                " --content " + quoted(CASEBOOK_CONTENT_DIR) + " --script " +
                                quoted(script) + " 2>&1";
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

class ScriptedRunTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(ScriptedRunTest, EveryExpectationHolds) {
    engine::test::TempFolder data;
    const Outcome outcome = runScript(GetParam(), data.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

std::string scriptName(const ::testing::TestParamInfo<fs::path>& script) {
    return script.param.stem().string();
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptedRunTest, ::testing::ValuesIn(scripts()), scriptName);

}  // namespace
