/*
 * Runs the command-line tools that work without starting the game. runSubcommand looks the first
 * argument up in one table and answers a request for help or calls the entry's function, whose
 * result is the exit code. Each function gets the whole argument list with its own name still at
 * index 0, and reads its options from index 1 on.
 */
#include "app/Subcommands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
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
    return "usage: casebook validate [CONTENT_DIR] [FILE...]\n"
           "checks the game data without starting the game and prints each problem as\n"
           "file:line: message, the file within the content folder; exit code 1 when there\n"
           "is any\n"
           "  CONTENT_DIR  the game data to check (default: the folder that holds the FILEs,\n"
           "               else the game's content folder)\n"
           "  FILE         check only these files (a conversation, a layout, a picture, a\n"
           "               catalogue text) and what refers to them\n";
}

std::string eventsUsage() {
    return "usage: casebook events [--data-dir DIR]\n"
           "prints the analytics queue of a data folder, read-only (for support)\n"
           "  --data-dir DIR  the player's data folder (default: the per-user folder)\n";
}

// The content folder that holds `file`: the nearest folder above it with a screens/ folder.
std::optional<fs::path> contentFolderOf(const fs::path& file) {
    std::error_code ec;
    // The path is made absolute first, so that a bare file name also has folders above it to
    // search.
    for (fs::path dir = fs::absolute(file).lexically_normal().parent_path(); !dir.empty();
         dir = dir.parent_path()) {
        if (fs::is_directory(dir / "screens", ec))
            return dir;
        // The parent of a root folder is the root itself, so without this stop the loop would
        // never end.
        if (dir == dir.root_path())
            break;
    }
    return std::nullopt;
}

struct ValidateArgs {
    fs::path contentDir;
    // Relative to contentDir and with forward slashes on every platform; empty means that
    // everything is checked.
    std::set<std::string> files;  // within contentDir
};

// "[CONTENT_DIR] [FILE...]": a folder is the content, files are what to check in it.
std::optional<ValidateArgs> readValidateArgs(const std::vector<std::string>& args) {
    std::optional<fs::path> dir;
    std::vector<fs::path> files;
    std::error_code ec;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const fs::path given(args[i]);
        // Only the first folder is taken as the content. A second one fails this test and the
        // next, and is reported as an error.
        if (fs::is_directory(given, ec) && !dir) {
            dir = given;
        } else if (fs::is_regular_file(given, ec)) {
            files.push_back(given);
        } else {
            std::fprintf(stderr, "casebook validate: '%s' is not a folder or a file\n",
                         args[i].c_str());
            return std::nullopt;
        }
    }
    // The first file alone decides the folder; a later file that lies outside it is refused below.
    if (!dir && !files.empty())
        dir = contentFolderOf(files.front());
    // This path and the files' paths are both made absolute and normalized, because
    // lexically_relative compares them as text without looking at the disk.
    ValidateArgs out{fs::absolute(dir.value_or(engine::contentRoot())).lexically_normal(), {}};
    for (const fs::path& file : files) {
        const fs::path inside =
            fs::absolute(file).lexically_normal().lexically_relative(out.contentDir);
        // For the content folder /g/content, the file /g/other/a.txt becomes ../other/a.txt, and
        // its leading ".." shows that it lies outside. An empty result means that no relative path
        // exists.
        if (inside.empty() || *inside.begin() == "..") {
            std::fprintf(stderr, "casebook validate: '%s' is not in the content folder '%s'\n",
                         file.string().c_str(), out.contentDir.string().c_str());
            return std::nullopt;
        }
        // The set drops a file that was given twice.
        out.files.insert(inside.generic_string());
    }
    return out;
}

// Every check of the game data without starting the game (game::validateGameContent), with
// pictures decoded by SDL's image library as the game will.
int validate(const std::vector<std::string>& args) {
    const std::optional<ValidateArgs> what = readValidateArgs(args);
    if (!what) {
        std::fputs(validateUsage().c_str(), stderr);
        return kExitBadInput;
    }
    // Keeps log lines out of the terminal, where the tool prints its own messages.
    engine::Log::setStderrEnabled(false);
    // The folder to check may differ from the default content root, so the root is set before the
    // check runs.
    engine::setContentRoot(what->contentDir);
    const engine::SdlPictureDecoder decoder;
    const std::vector<std::string> problems =
        game::validateGameContent(what->contentDir, &decoder, game::ContentFocus(what->files));
    for (const std::string& p : problems)
        std::printf("%s\n", p.c_str());
    const std::string checked =
        what->files.empty()
            ? what->contentDir.string()
            : std::to_string(what->files.size()) + " file(s) of " + what->contentDir.string();
    // The problems go to standard output and their count to standard error, so a redirected list
    // holds nothing but problems.
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s) in %s\n", problems.size(), checked.c_str());
        return kExitFailed;
    }
    std::printf("no problems in %s\n", checked.c_str());
    return kExitDone;
}

// Takes the folder as "--data-dir DIR" or "--data-dir=DIR", or the per-user folder when nothing is
// given. Any other arguments print the usage and count as bad input.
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

// `run` returns the exit code of the process; `usage` is called only when help is asked for.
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
    // Skips the subcommand's name, so `args` must not be empty; runSubcommand has made sure of
    // that.
    return std::any_of(args.begin() + 1, args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace

// An empty result means that the arguments name no subcommand, which leaves them to the caller. It
// is not an error, and nothing has been printed.
std::optional<int> runSubcommand(const std::vector<std::string>& args) {
    if (args.empty())
        return std::nullopt;
    for (const Subcommand& command : subcommands()) {
        if (args[0] != command.name)
            continue;
        // Looked at before the command reads its arguments, so help is shown even when the rest of
        // the line is wrong, and it counts as success.
        if (asksForHelp(args)) {
            std::fputs(command.usage().c_str(), stdout);
            return kExitDone;
        }
        return command.run(args);
    }
    return std::nullopt;
}

}  // namespace app
