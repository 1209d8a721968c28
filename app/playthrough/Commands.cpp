/*
 * Turns the arguments of the two commands into options, runs the play-through or the soak, and
 * prints the outcome. Both commands take the same path: readFlags collects name and value pairs
 * into a map, the values are checked and converted, and the run starts only once everything has
 * passed. One error string travels through these steps, and whichever step fails fills it for the
 * message printed above the usage text. Results go to `out`, while bad arguments and failed runs
 * go to `err`.
 */
#include "app/playthrough/Commands.h"

#include <charconv>
#include <map>
#include <optional>

#include "app/playthrough/PlayThrough.h"
#include "app/playthrough/Soak.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/FromChars.h"
#include "engine/core/Log.h"
#include "game/data/ScreenNames.h"

namespace playthrough {
namespace {

// Shared by both commands. kExitFailed also covers a play-through that ran to its end but met
// layout problems.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

// "--name value" or "--name=value" pairs; false (with the reason) on anything else.
bool readFlags(const std::vector<std::string>& args, const std::vector<std::string>& known,
               std::map<std::string, std::string>& flags, std::string& error) {
    // Starts at 1, so the first argument is passed over unread.
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        // Only the first '=' splits, so a value may hold more of them: "--data-dir=a=b" gives the
        // name "--data-dir" and the value "a=b".
        const std::size_t equals = name.find('=');
        if (equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        } else if (i + 1 < args.size()) {
            // Moves the index on as well, so that the value is not read as the next option's name.
            value = args[++i];
        } else {
            error = "'" + name + "' needs a value";
            return false;
        }
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            error = "unknown option '" + name + "'";
            return false;
        }
        // An option given twice keeps its last value: "--seed 1 --seed 2" leaves 2.
        flags[name] = value;
    }
    return true;
}

// The whole text must be the number. For "12x" the parse stops at the 'x', short of the end of the
// text, and the result is empty instead of 12.
template <class Number>
std::optional<Number> wholeNumber(const std::string& text) {
    Number value{};
    const auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Expects names that readFlags has already checked against the known list, because a name matching
// no branch here is passed over without an error.
std::optional<PlayThroughOptions> playOptions(const std::map<std::string, std::string>& flags,
                                              std::string& error) {
    PlayThroughOptions options;
    options.content = engine::contentRoot();
    // The map is sorted by name, so with several bad values the one reported is the first by name,
    // not the first typed: "--strategy x --seed y" complains about --seed.
    for (const auto& [name, value] : flags) {
        if (name == "--seed") {
            const auto seed = wholeNumber<std::uint64_t>(value);
            if (!seed) {
                error = "--seed wants a whole number, not '" + value + "'";
                return std::nullopt;
            }
            options.seed = *seed;
        } else if (name == "--strategy") {
            const auto kind = strategyNamed(value);
            if (!kind) {
                error = "--strategy is first, random, wrong or exhaustive, not '" + value + "'";
                return std::nullopt;
            }
            options.strategy = *kind;
        } else if (name == "--stage") {
            options.stage = game::ScreenNames::StageNamed(value);
            if (!options.stage) {
                error = "--stage names a stage as chapter-stage, 1-1 to 4-4, not '" + value + "'";
                return std::nullopt;
            }
        } else if (name == "--data-dir") {
            options.dataDir = value;
        } else if (name == "--shots") {
            options.shotsDir = value;
        } else if (name == "--content") {
            options.content = value;
        }
    }
    // Either both hold or neither does. "--strategy random --stage 1-2" compares false with true
    // and is refused, as is exhaustive without a stage. The test waits until after the loop
    // because it needs both options, whichever came first.
    if ((options.strategy == StrategyKind::Exhaustive) != options.stage.has_value()) {
        error = "--stage goes with --strategy exhaustive, and exhaustive needs it";
        return std::nullopt;
    }
    return options;
}

// An empty path means that no folder was named and always passes. A named folder may exist and
// hold other files; only a casebook.db in it counts as progress.
bool freshFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    // With the error code, a path that cannot be looked up makes exists return false instead of
    // throwing.
    if (!folder.empty() && std::filesystem::exists(folder / "casebook.db", ec)) {
        error = "'" + folder.string() + "' already holds progress; a play-through starts fresh";
        return false;
    }
    return true;
}

}  // namespace

// The defaults are written out here by hand, not taken from PlayThroughOptions, so a default
// changed there has to be changed here too. The same goes for soakUsage and SoakOptions.
std::string playThroughUsage() {
    return "usage: casebook play-through [--seed N] [--strategy first|random|wrong|exhaustive]\n"
           "                             [--stage C-S] [--data-dir DIR] [--shots DIR]\n"
           "                             [--content DIR]\n"
           "plays the game through by taps, headless, and prints what the plays met\n"
           "  --seed N        the seed of the random decisions (default 1)\n"
           "  --strategy S    first, random, wrong or exhaustive (default first)\n"
           "  --stage C-S     with exhaustive: the stage whose every path is played\n"
           "  --data-dir DIR  an empty folder for the progress (default: a temporary one)\n"
           "  --shots DIR     where a screenshot of a stuck play goes\n"
           "  --content DIR   the game data to play\n";
}

std::string soakUsage() {
    return "usage: casebook soak [--frames N] [--seed S] [--data-dir DIR] [--content DIR]\n"
           "random taps from a fresh data folder with the game's invariants checked every frame\n"
           "  --frames N      how many frames (default 5000)\n"
           "  --seed S        the seed of the taps (default 1)\n"
           "  --data-dir DIR  the data folder (default: a temporary one)\n"
           "  --content DIR   the game data to play\n";
}

int playThroughCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::map<std::string, std::string> flags;
    std::string error;
    std::optional<PlayThroughOptions> options;
    // The options stay empty unless all three steps pass, so the single test further down catches
    // a failure in any of them, and `error` holds that step's reason.
    if (readFlags(args, {"--seed", "--strategy", "--stage", "--data-dir", "--shots", "--content"},
                  flags, error))
        options = playOptions(flags, error);
    if (options && !freshFolder(options->dataDir, error))
        options.reset();
    if (!options) {
        err << "casebook play-through: " << error << "\n" << playThroughUsage();
        return kExitBadInput;
    }
    // Comes after the argument checks and before the run, which keeps the engine's log lines out
    // of the error stream while the game plays.
    engine::Log::setStderrEnabled(false);
    const PlayThroughResult result = playThrough(*options);
    out << "strategy " << nameOf(options->strategy) << ", seed " << options->seed << ": "
        << result.stagesPlayed << " stage plays";
    if (options->strategy == StrategyKind::Exhaustive) {
        out << ", " << result.paths << " paths through stage " << options->stage->first << "-"
            << options->stage->second;
        if (result.pathsCut)
            out << " (stopped at the bound of " << kMaxExhaustivePaths << " paths)";
    }
    out << "\n";
    // The coverage and the layout problems are printed before the result is looked at, so a play
    // that failed still reports how far it got.
    result.coverage.print(out);
    out << "layout problems: " << result.layoutProblems.size() << "\n";
    for (const LayoutProblem& problem : result.layoutProblems)
        out << "  " << problem.describe() << "\n";
    if (!result.ok) {
        err << "casebook play-through: " << result.failure << "\n";
        return kExitFailed;
    }
    // Layout problems alone give exit code 1 with nothing on `err`; the list on `out` is the
    // explanation.
    return result.layoutProblems.empty() ? kExitDone : kExitFailed;
}

int soakCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::map<std::string, std::string> flags;
    std::string error;
    SoakOptions options;
    options.content = engine::contentRoot();
    bool ok = readFlags(args, {"--frames", "--seed", "--data-dir", "--content"}, flags, error);
    // When readFlags has failed, the map may already hold the options before the bad one. Leaving
    // the loop at once keeps the first error from being overwritten by a later one.
    for (const auto& [name, value] : flags) {
        if (!ok)
            break;
        if (name == "--frames" || name == "--seed") {
            // Both numbers are read as signed and must be above 0, so "--seed 0" is refused here
            // although play-through accepts it.
            const auto number = wholeNumber<long>(value);
            ok = number && *number > 0;
            if (!ok)
                error = name + " wants a whole number above 0, not '" + value + "'";
            else if (name == "--frames")
                options.frames = *number;
            else
                options.seed = static_cast<std::uint64_t>(*number);
        } else if (name == "--data-dir") {
            options.dataDir = value;
        } else if (name == "--content") {
            options.content = value;
        }
    }
    if (!ok) {
        err << "casebook soak: " << error << "\n" << soakUsage();
        return kExitBadInput;
    }
    engine::Log::setStderrEnabled(false);
    const SoakResult result = soak(options);
    out << "soak, seed " << options.seed << ": " << result.frames << " frames, " << result.taps
        << " taps, " << result.backKeys << " back keys, " << result.screenChanges
        << " screen changes, " << result.restarts << " restarts\n";
    if (result.freshStarts > 0)
        out << "the data folder could not keep the progress: " << result.freshStarts
            << " restarts began afresh\n";
    out << "resident memory: " << result.rssStartKb << " kB at the start, " << result.rssWarmKb
        << " kB once warm, " << result.rssEndKb << " kB at the end\n";
    if (!result.ok) {
        err << "casebook soak: " << result.failure << "\n";
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace playthrough
