/*
 * Checks the command that the Makefile's play target would run, using make's dry run so that the
 * game itself is not started.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What `make -n TARGET VARIABLES` would run in the source folder, without running it.
std::string dryRun(const std::string& arguments) {
    // Errors are folded into the output, so a failing make explains itself in the test's message.
    const std::string command =
        "make --no-print-directory -n -C '" CASEBOOK_SOURCE_DIR "' " + arguments + " 2>&1";
    std::string printed;
    // If the pipe cannot be opened the text stays empty and the caller's expectation fails.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            printed += buffer;
        ::pclose(pipe);
    }
    return printed;
}

TEST(Makefile, PlayPassesItsArgumentsToTheGame) {
    const std::string printed = dryRun("play ARGS='--data-dir /tmp/somewhere --seconds 2'");
    // The closing newline proves that nothing follows the arguments.
    EXPECT_NE(printed.find("app/casebook --data-dir /tmp/somewhere --seconds 2\n"),
              std::string::npos)
        << printed;
}

}  // namespace
