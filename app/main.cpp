/*
 * Offers the arguments to the subcommands first, and parses them as options for the main program
 * only when no subcommand returns an exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "app/Subcommands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> code = app::runSubcommand(args))
        return *code;
    const app::ParsedOptions parsed = app::parseOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "casebook: %s (see casebook --help)\n", parsed.error.c_str());
        return app::kExitBadInput;
    }
    return app::runProgram(parsed.options);
}
