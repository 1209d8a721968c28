/*
 * Turns the argument list into an Options value with the help of one table, in which a row holds
 * an option's name, whether it takes a value, and a function that checks and stores that value.
 * parseOptions looks each argument up there, stops at the first mistake with a message in `error`,
 * and checks combinations of options only once every argument has been read. The help text is
 * written by hand and does not read the table, so a new option has to be added in both places.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string_view>

#include "engine/core/FromChars.h"

namespace app {
namespace {

// A whole number in plain decimal, nothing around it.
template <class T>
std::optional<T> wholeNumber(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "10x" leaves `end` before the x
    // and is refused. A number too large for T comes back as an error code, and an empty text as
    // well.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> seconds(std::string_view text) {
    double value = 0;
    const auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), value);
    // The finite check stands apart because NaN compares false with everything and would pass
    // `value < 0`.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0) {
        return std::nullopt;
    }
    return value;
}

// One row of the table. The name includes its dashes, and an option without a value has its
// function called with an empty text.
struct Option {
    std::string_view name;
    bool takesValue;
    // Stores the value; returns what is wrong with it, empty when it is good.
    std::function<std::string(Options&, std::string_view)> apply;
};

std::string pathValue(std::optional<std::filesystem::path>& slot, std::string_view value) {
    // An empty value comes from "--data-dir=" or from an empty argument. The words returned
    // complete the sentence "--data-dir wants a path, not ''".
    if (value.empty())
        return "a path";
    slot = std::filesystem::path(value);
    return {};
}

const std::vector<Option>& options() {
    // Built on the first call and not changed afterwards, so the pointers find() hands out and the
    // names kept in `seen` stay valid.
    static const std::vector<Option> all{
        {"--data-dir", true,
         [](Options& o, std::string_view v) { return pathValue(o.dataDir, v); }},
        {"--content", true,
         [](Options& o, std::string_view v) { return pathValue(o.contentDir, v); }},
        {"--headless", false,
         [](Options& o, std::string_view) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", true,
         [](Options& o, std::string_view v) {
             const auto n = wholeNumber<long>(v);
             // long is wider than int on some systems; the extra bound makes 2147483647 the
             // largest count accepted on those too.
             if (!n || *n < 0 || *n > std::numeric_limits<int>::max())
                 return std::string("a whole number of frames, 0 or more");
             o.frames = *n;
             return std::string();
         }},
        {"--seconds", true,
         [](Options& o, std::string_view v) {
             const auto s = seconds(v);
             if (!s)
                 return std::string("a number of seconds, 0 or more");
             o.seconds = *s;
             return std::string();
         }},
        {"--screenshot", true,
         [](Options& o, std::string_view v) { return pathValue(o.screenshot, v); }},
        {"--script", true, [](Options& o, std::string_view v) { return pathValue(o.script, v); }},
        {"--window", false,
         [](Options& o, std::string_view) {
             o.window = true;
             return std::string();
         }},
        {"--frame-log", true,
         [](Options& o, std::string_view v) { return pathValue(o.frameLog, v); }},
        {"--dump-tree", false,
         [](Options& o, std::string_view) {
             o.dumpTree = true;
             return std::string();
         }},
        {"--seed", true,
         [](Options& o, std::string_view v) {
             // Parsing as unsigned refuses "-1" by itself, so the whole 64-bit range from 0 up is
             // allowed and no further check is needed.
             const auto n = wholeNumber<std::uint64_t>(v);
             if (!n)
                 return std::string("a whole number, 0 or more");
             o.seed = *n;
             return std::string();
         }},
        {"--open-url", true,
         [](Options& o, std::string_view v) {
             if (v.empty())
                 return std::string("a link");
             o.openUrl = std::string(v);
             return std::string();
         }},
        {"--version", false,
         [](Options& o, std::string_view) {
             o.version = true;
             return std::string();
         }},
        {"--help", false,
         [](Options& o, std::string_view) {
             o.help = true;
             return std::string();
         }},
    };
    return all;
}

const Option* find(std::string_view name) {
    for (const Option& o : options()) {
        if (o.name == name)
            return &o;
    }
    return nullptr;
}

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const Option* option = name.starts_with("--") ? find(name) : nullptr;
        if (!option) {
            // A leading dash decides the wording: "-x" is an unknown option, while "x" is an
            // unexpected argument.
            parsed.error = name.starts_with("-") ? "unknown option " + inQuotes(name)
                                                 : "unexpected argument " + inQuotes(arg);
            return parsed;
        }
        // The table's own name is stored, so "--frames 1 --frames=2" counts as a repeat whichever
        // way the values are written.
        if (!seen.insert(option->name).second) {
            parsed.error = std::string(option->name) + " is given twice";
            return parsed;
        }
        std::string_view value;
        if (eq != std::string_view::npos) {
            // The test is for the '=' itself, so "--headless=" is refused although nothing follows
            // it.
            if (!option->takesValue) {
                parsed.error = std::string(option->name) + " takes no value";
                return parsed;
            }
            value = arg.substr(eq + 1);
        } else if (option->takesValue) {
            if (i + 1 >= args.size()) {
                parsed.error = std::string(option->name) + " needs a value";
                return parsed;
            }
            // The next argument is consumed whatever it looks like, so a value may begin with
            // dashes; advancing `i` keeps the loop from reading it again as an option.
            value = args[++i];
        }
        // The value is checked as soon as it is read: "--frames=ten" ends here with "--frames
        // wants a whole number of frames, 0 or more, not 'ten'".
        const std::string problem = option->apply(parsed.options, value);
        if (!problem.empty()) {
            parsed.error =
                std::string(option->name) + " wants " + problem + ", not " + inQuotes(value);
            return parsed;
        }
    }
    const Options& o = parsed.options;
    // These tests ask whether an option was given, not what it holds, so "--frames 0" counts. The
    // first rule that matches gives the message: --window with --headless but no script is told
    // about the missing script.
    if (o.frames && o.seconds)
        parsed.error = "give --frames or --seconds, not both";
    else if (o.script && (o.frames || o.seconds))
        parsed.error = "a script decides how long it runs: --script takes no --frames or --seconds";
    else if (o.window && !o.script)
        parsed.error = "--window plays a script in a window: give --script too";
    else if (o.window && o.headless)
        parsed.error = "give --window or --headless, not both";
    return parsed;
}

std::string usage() {
    return R"(Usage: casebook [options]
       casebook validate [CONTENT_DIR]     check all game data, print file:line problems
       casebook events [--data-dir DIR]    print the analytics queue (for support)
       casebook play-through [--strategy S] [--seed N] ...  play the game through by taps
       casebook soak [--frames N] [--seed S] ...  random taps, invariants every frame

Starts the game on the screen 000_MainScene, in a window when a display is there and
headless otherwise.

  --data-dir DIR       the player's data folder (settings, saved data, logs);
                       default: the per-user folder of the system
  --content DIR        the game data to load (screens, texts, art, sounds)
  --headless           no window and no sound device; frames of exactly 1/60 s
  --frames N           stop after N frames
  --seconds T          stop after T seconds of game time
  --screenshot FILE    write the last frame to FILE (PNG, 1125x2436)
  --script FILE        play the commands in FILE (headless), then stop; see docs/testing.md
  --window             with --script: play it in a window, in real time
  --frame-log FILE     write one line a frame to FILE: frame, step, draw, present
                       and total in ms; a headless run then draws each frame with
                       the software renderer, off screen
  --dump-tree          print the live node tree at the end: path, active, components
  --seed N             seed the game's random numbers
  --open-url URL       hand a link (casebook://...) to the game; a game already
                       running on the same data folder receives it and this one stops
  --version            print the version and stop
  --help               print this text and stop

A headless run without --frames, --seconds or --script stops after 1 second.
Exit codes: 0 done, 1 a script expectation failed or the game could not start,
2 a bad command line or script.
)";
}

}  // namespace app
