#include "app/Subcommands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string_view>

#include "app/Program.h"
#include "app/playthrough/Commands.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/SdlPlatform.h"
#include "game/validate/ContentCheck.h"
#include "services/EventsCommand.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string validateUsage() {
    return "usage: casebook validate [CONTENT_DIR]\n"
           "checks the game data without starting the game and prints each problem as\n"
           "file:line: message; exit code 1 when there is any\n"
           "  CONTENT_DIR  the game data to check (default: the game's content folder)\n";
}

std::string eventsUsage() {
    return "usage: casebook events [--data-dir DIR]\n"
           "prints the analytics queue of a data folder, read-only (for support)\n"
           "  --data-dir DIR  the player's data folder (default: the per-user folder)\n";
}

// Every check of the game data without starting the game (game::validateGameContent), with
// pictures decoded by SDL's image library as the game will.
int validate(const std::vector<std::string>& args) {
    if (args.size() > 2) {
        std::fputs(validateUsage().c_str(), stderr);
        return kExitBadInput;
    }
    const fs::path dir = args.size() == 2 ? fs::path(args[1]) : engine::contentRoot();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "casebook validate: '%s' is not a folder\n", dir.string().c_str());
        return kExitBadInput;
    }
    engine::Log::setStderrEnabled(false);
    engine::setContentRoot(dir);
    const engine::SdlPictureDecoder decoder;
    const std::vector<std::string> problems = game::validateGameContent(dir, &decoder);
    for (const std::string& p : problems)
        std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s) in %s\n", problems.size(), dir.string().c_str());
        return kExitFailed;
    }
    std::printf("no problems in %s\n", dir.string().c_str());
    return kExitDone;
}

int events(const std::vector<std::string>& args) {
    fs::path data;
    if (args.size() == 3 && args[1] == "--data-dir") {
        data = args[2];
    } else if (args.size() == 2 && args[1].starts_with("--data-dir=")) {
        data = args[1].substr(std::string("--data-dir=").size());
    } else if (args.size() == 1) {
        data = engine::SdlPlatform::userDataFolder();
    } else {
        std::fputs(eventsUsage().c_str(), stderr);
        return kExitBadInput;
    }
    engine::Log::setStderrEnabled(false);
    return services::printEventQueue(data / "casebook.db", std::cout, std::cerr);
}

struct Subcommand {
    std::string_view name;
    std::function<int(const std::vector<std::string>&)> run;
    std::function<std::string()> usage;
};

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> all{
        {"validate", validate, validateUsage},
        {"events", events, eventsUsage},
        {"play-through",
         [](const std::vector<std::string>& args) {
             return playthrough::playThroughCommand(args, std::cout, std::cerr);
         },
         playthrough::playThroughUsage},
        {"soak",
         [](const std::vector<std::string>& args) {
             return playthrough::soakCommand(args, std::cout, std::cerr);
         },
         playthrough::soakUsage},
    };
    return all;
}

bool asksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin() + 1, args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace

std::optional<int> runSubcommand(const std::vector<std::string>& args) {
    if (args.empty())
        return std::nullopt;
    for (const Subcommand& command : subcommands()) {
        if (args[0] != command.name)
            continue;
        if (asksForHelp(args)) {
            std::fputs(command.usage().c_str(), stdout);
            return kExitDone;
        }
        return command.run(args);
    }
    return std::nullopt;
}

}  // namespace app
