#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// The scripts (*.script) of the test's data folder, in name order.
inline std::vector<std::filesystem::path> scripts() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(CASEBOOK_TEST_DATA_DIR)) {
        if (entry.path().extension() == ".script")
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

inline std::string scriptName(const ::testing::TestParamInfo<std::filesystem::path>& script) {
    return script.param.stem().string();
}

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Runs the casebook program on `script` over the data folder and content folder given, as a
// player's start would, and keeps what it printed. With a working folder, the program runs
// there (where a script's screenshots with relative names land).
inline Outcome runScript(const std::filesystem::path& script,
                         const std::filesystem::path& dataFolder,
                         const std::filesystem::path& content = CASEBOOK_CONTENT_DIR,
                         const std::filesystem::path& workingFolder = {}) {
    const auto quoted = [](const std::filesystem::path& p) { return "'" + p.string() + "'"; };
    const std::filesystem::path program =
        std::filesystem::path(CASEBOOK_BINARY_DIR) / "app" / "casebook";
    const std::string inFolder =
        workingFolder.empty() ? std::string() : "cd " + quoted(workingFolder) + " && ";
    const std::string command = inFolder + quoted(program) + " --data-dir " + quoted(dataFolder) +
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

}  // namespace e2e
