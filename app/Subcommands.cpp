/*
 * Runs the subcommand named by the first argument and returns its exit code, or nothing when no
 * name matches, so the caller can go on with the arguments itself. The whole argument list is
 * passed along, so each command finds its own name at index 0 and its options from index 1.
 */
#include "app/Subcommands.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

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

// Every check of the game data without starting the game (game::validateGameContent), with
// pictures decoded by SDL's image library as the game will.
int validate(const std::vector<std::string>& args) {
    // The count includes the subcommand's name, so "validate DIR" has two entries and a third is
    // one too many.
    if (args.size() > 2) {
        std::fprintf(stderr, "usage: casebook validate [CONTENT_DIR]\n");
        return kExitBadInput;
    }
    const fs::path dir = args.size() == 2 ? fs::path(args[1]) : engine::contentRoot();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "casebook validate: '%s' is not a folder\n", dir.string().c_str());
        return kExitBadInput;
    }
    // Turns off the log's output to stderr, so that stream carries the messages printed here.
    engine::Log::setStderrEnabled(false);
    engine::setContentRoot(dir);
    const engine::SdlPictureDecoder decoder;
    const std::vector<std::string> problems = game::validateGameContent(dir, &decoder);
    // The problems go to stdout and their count to stderr, so the list can be piped on without the
    // summary.
    for (const std::string& p : problems)
        std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s) in %s\n", problems.size(), dir.string().c_str());
        return kExitFailed;
    }
    std::printf("no problems in %s\n", dir.string().c_str());
    return kExitDone;
}

// Takes the folder as two arguments, as one joined by '=', or not at all, which means the user's
// data folder. "--data-dir=/tmp/x" is cut after the '=' and leaves "/tmp/x". Other forms print the
// usage.
int events(const std::vector<std::string>& args) {
    fs::path data;
    if (args.size() == 3 && args[1] == "--data-dir") {
        data = args[2];
    } else if (args.size() == 2 && args[1].starts_with("--data-dir=")) {
        data = args[1].substr(std::string("--data-dir=").size());
    } else if (args.size() == 1) {
        data = engine::SdlPlatform::userDataFolder();
    } else {
        std::fprintf(stderr, "usage: casebook events [--data-dir DIR]\n");
        return kExitBadInput;
    }
    engine::Log::setStderrEnabled(false);
    return services::printEventQueue(data / "casebook.db", std::cout, std::cerr);
}

}  // namespace

std::optional<int> runSubcommand(const std::vector<std::string>& args) {
    // The comparisons below read args[0], which needs at least one argument.
    if (args.empty())
        return std::nullopt;
    if (args[0] == "validate")
        return validate(args);
    if (args[0] == "events")
        return events(args);
    if (args[0] == "play-through")
        return playthrough::playThroughCommand(args, std::cout, std::cerr);
    if (args[0] == "soak")
        return playthrough::soakCommand(args, std::cout, std::cerr);
    return std::nullopt;
}

}  // namespace app
