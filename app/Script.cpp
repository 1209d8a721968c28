/*
 * Turns script text into commands ready to run, or into error messages. parseScript() cuts the
 * text into lines and hands those that are neither blank nor comments to parseLine(), which looks
 * up the command word in the syntax table, splits the arguments by the table's count and lets
 * readValues() turn them into numbers, keys and values. Failing helpers return nothing or false,
 * and the reason travels up in `problem` until parseScript() reports it with the file and line.
 * Component types must be registered before a script with a call is parsed, since the call is
 * checked against them.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/ComponentType.h"
#include "engine/core/FromChars.h"
#include "engine/core/LogText.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

struct Syntax {
    std::string_view name;
    Kind kind;
    std::vector<std::string_view> args;  // names for messages, in order; "[ARG]" may be left out

    // Counts the names without an opening bracket, so call needs 2 of its 3. Argument names must
    // not be empty, since front() reads their first character.
    std::size_t required() const {
        std::size_t n = 0;
        for (std::string_view a : args)
            n += a.front() == '[' ? 0 : 1;
        return n;
    }
};

// The views point at string literals, so they stay valid for the whole run. An optional argument
// has to come last, because a missing one shortens the argument list at its end.
const std::vector<Syntax>& syntaxes() {
    static const std::vector<Syntax> all{
        {"wait", Kind::Wait, {"SECONDS"}},
        {"frames", Kind::Frames, {"N"}},
        {"tap", Kind::Tap, {"PATH"}},
        {"press", Kind::Press, {"PATH"}},
        {"release", Kind::Release, {"PATH"}},
        {"back", Kind::Back, {}},
        {"key", Kind::Key, {"NAME"}},
        {"wheel", Kind::Wheel, {"PATH", "DY"}},
        {"touch", Kind::Touch, {"PATH"}},
        {"touch-drag", Kind::TouchDrag, {"PATH", "DX", "DY"}},
        {"app-background", Kind::AppBackground, {}},
        {"app-foreground", Kind::AppForeground, {}},
        {"type", Kind::Type, {"PATH", "TEXT"}},
        {"clear", Kind::Clear, {"PATH"}},
        {"load", Kind::Load, {"SCREEN"}},
        {"set-pref", Kind::SetPref, {"KEY", "VALUE"}},
        {"call", Kind::Call, {"PATH", "COMPONENT.OPERATION", "[ARG]"}},
        {"mark", Kind::Mark, {}},
        {"screenshot", Kind::Screenshot, {"FILE"}},
        {"expect-screen", Kind::ExpectScreen, {"NAME"}},
        {"expect-active", Kind::ExpectActive, {"PATH"}},
        {"expect-inactive", Kind::ExpectInactive, {"PATH"}},
        {"expect-visible", Kind::ExpectVisible, {"PATH"}},
        {"expect-hidden", Kind::ExpectHidden, {"PATH"}},
        {"expect-interactable", Kind::ExpectInteractable, {"PATH"}},
        {"expect-not-interactable", Kind::ExpectNotInteractable, {"PATH"}},
        {"expect-text", Kind::ExpectText, {"PATH", "TEXT"}},
        {"expect-pref", Kind::ExpectPref, {"KEY", "VALUE"}},
        {"expect-no-pref", Kind::ExpectNoPref, {"KEY"}},
        {"expect-log", Kind::ExpectLog, {"TEXT"}},
        {"expect-no-log", Kind::ExpectNoLog, {"TEXT"}},
        {"expect-sound", Kind::ExpectSound, {"PATH"}},
        {"expect-no-sound", Kind::ExpectNoSound, {"PATH"}},
        {"expect-quit", Kind::ExpectQuit, {}},
    };
    return all;
}

// Carriage returns count as blanks, so a file with CRLF line ends reads like one with LF.
std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // For "  tap x " `first` is 2 and the last kept character is at 6, so 6 - 2 + 1 = 5 characters
    // remain.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Reads a quoted argument at the start of `rest`; moves `rest` past it.
std::optional<std::string> quotedWord(std::string_view& rest, std::string& problem) {
    std::string out;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            // `rest` moves only once the closing quote is found. From "a b" 5 the word is a b, and
            // the blank and the 5 stay; text glued to the quote, as in "a"b, is refused.
            rest.remove_prefix(i + 1);
            if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
                problem = "a closing quote must end its argument";
                return std::nullopt;
            }
            return out;
        }
        // A backslash drops out only before a quote or another backslash, so \n in a script stays
        // two characters.
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\'))
            ++i;
        out += rest[i];
    }
    problem = "a quote is not closed";
    return std::nullopt;
}

// Splits the arguments: `count` of them, the last one the rest of the line.
std::optional<std::vector<std::string>> splitArgs(std::string_view rest, std::size_t count,
                                                  std::string& problem) {
    std::vector<std::string> args;
    for (std::size_t k = 0; k < count; ++k) {
        rest = trimmed(rest);
        // Too few arguments are no error yet: parseLine() compares the short list with the
        // required count. An argument written as "" is not caught here, so an empty text can be
        // passed.
        if (rest.empty())
            return args;
        const bool last = k + 1 == count;
        if (rest.front() == '"') {
            std::string_view after = rest;
            std::optional<std::string> word = quotedWord(after, problem);
            if (!word)
                return std::nullopt;
            if (last && !trimmed(after).empty()) {
                problem = "nothing may follow the quoted last argument";
                return std::nullopt;
            }
            args.push_back(std::move(*word));
            rest = after;
        } else if (last) {
            // The last argument keeps its inner blanks: expect-text Title New game gives Title and
            // New game.
            args.emplace_back(rest);
            rest = {};
        } else {
            const std::size_t end = rest.find_first_of(" \t");
            args.emplace_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        }
    }
    // Text can be left only when `count` is 0, because a last argument either takes the whole rest
    // or was checked to have nothing behind it. Hence the wording of the message.
    if (!trimmed(rest).empty()) {
        problem = "takes no arguments";
        return std::nullopt;
    }
    return args;
}

// Reads a number of 0 or more, and with `whole` one without a fraction: for frames 2.0 passes and
// 1.5 does not.
std::optional<double> number(std::string_view text, bool whole) {
    double value = 0;
    const auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), value);
    // Reading must stop at the end of the text, or 5s would pass as 5. Infinity is refused as
    // well, since a wait for it would have no end.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0 || (whole && value != std::floor(value))) {
        return std::nullopt;
    }
    return value;
}

// A number that may be negative (steps of the wheel, pixels of a drag).
std::optional<float> signedNumber(std::string_view text) {
    float value = 0;
    const auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

const std::vector<std::pair<std::string_view, engine::Key>>& keyNames() {
    static const std::vector<std::pair<std::string_view, engine::Key>> names{
        {"space", engine::Key::Space},
        {"return", engine::Key::Return},
        {"escape", engine::Key::Escape},
        {"backspace", engine::Key::Backspace},
        {"f11", engine::Key::F11}};
    return names;
}

// The named key into the command; false with the reason when it is not one the game answers.
bool readKey(ScriptCommand& command, std::string& problem) {
    for (const auto& [name, key] : keyNames()) {
        if (command.args[0] == name) {
            command.key = key;
            return true;
        }
    }
    std::string known;
    for (const auto& [name, key] : keyNames())
        known += (known.empty() ? "" : ", ") + std::string(name);
    problem = "key wants one of " + known + ", not '" + command.args[0] + "'";
    return false;
}

// The arguments after the first as signed numbers into the command.
bool readAmounts(ScriptCommand& command, std::string_view word, std::string& problem) {
    // args[0] is the path. touch-drag Map 10 -20 leaves `amounts` as {10, -20}.
    for (std::size_t i = 1; i < command.args.size(); ++i) {
        const std::optional<float> amount = signedNumber(command.args[i]);
        if (!amount) {
            problem = std::string(word) + " wants a number, not '" + command.args[i] + "'";
            return false;
        }
        command.amounts.push_back(*amount);
    }
    return true;
}

// Digits with an optional leading minus, within 32 bits: what the preferences keep as an
// integer. Nothing when the text is not written as an integer; an integer too large for 64
// bits reads as the largest one, so it is refused as outside 32 bits.
std::optional<std::int64_t> writtenInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so 12a is no integer, nor is +7.
    // The empty text needs its own test because there the stop position equals the end.
    if (text.empty() || end != text.data() + text.size())
        return std::nullopt;
    // Digits that overflow are still read to their end and reach this line. A number too far below
    // zero also gives the largest value, which serves because callers refuse it through
    // fitsInt32().
    return ec == std::errc() ? value : std::numeric_limits<std::int64_t>::max();
}

bool fitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

// The spelling decides the stored type: 7, -7 and 007 become integers (007 as 7), while 1.5, +7
// and the empty text stay texts. An integer such as 3000000000 is refused rather than kept as a
// text.
std::optional<engine::Value> prefValue(const std::string& text, std::string& problem) {
    const std::optional<std::int64_t> integer = writtenInteger(text);
    if (!integer)
        return engine::Value::ofString(text);
    if (!fitsInt32(*integer)) {
        problem = "set-pref: '" + text + "' is an integer outside 32 bits";
        return std::nullopt;
    }
    return engine::Value::ofInt(*integer);
}

// The script's text read as the kind of argument an operation takes; nothing when it does
// not read as one.
std::optional<engine::Value> readArgument(engine::OpDecl::Arg kind, const std::string& text) {
    using Arg = engine::OpDecl::Arg;
    // Truth values must be spelt exactly, so True or 1 is no Bool, while Text takes whatever is
    // written, even digits. None yields nothing, which makes callArgument() report an argument
    // given to an operation that wants none.
    switch (kind) {
        case Arg::None:
            return std::nullopt;
        case Arg::Int:
            if (const auto v = writtenInteger(text); v && fitsInt32(*v))
                return engine::Value::ofInt(*v);
            return std::nullopt;
        case Arg::Float: {
            double v = 0;
            const auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), v);
            if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(v))
                return engine::Value::ofFloat(v);
            return std::nullopt;
        }
        case Arg::Bool:
            if (text == "true" || text == "false")
                return engine::Value::ofBool(text == "true");
            return std::nullopt;
        case Arg::Text:
            return engine::Value::ofString(text);
    }
    return std::nullopt;
}

// Checks that the component and its operation exist and that the argument fits, so a
// misspelt call stops the script before anything runs.
std::optional<engine::Value> callArgument(const std::vector<std::string>& args,
                                          std::string& problem) {
    const std::string& target = args[1];
    // The first dot splits the name, so Door.open gives Door and open, and any further dot belongs
    // to the operation. A dot at either end would leave one half empty.
    const std::size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
        problem = "call wants COMPONENT.OPERATION, not '" + target + "'";
        return std::nullopt;
    }
    const std::string typeName = target.substr(0, dot);
    const std::string opName = target.substr(dot + 1);
    const engine::ComponentType* type = engine::ComponentRegistry::find(typeName);
    if (!type) {
        problem = "call: unknown component '" + typeName + "'";
        return std::nullopt;
    }
    const engine::OpDecl* op = type->findOp(opName);
    if (!op) {
        problem = "call: component '" + typeName + "' has no operation '" + opName + "'";
        return std::nullopt;
    }
    // Without a third argument the operation is asked whether it accepts a null value. That null
    // is then a valid result, unlike the empty optional, which means failure.
    if (args.size() < 3) {
        if (op->accepts(engine::Value{}, problem))
            return engine::Value{};
        problem = "call: " + problem;
        return std::nullopt;
    }
    std::optional<engine::Value> value = readArgument(op->arg, args[2]);
    if (value)
        return value;
    // What the operation takes: a text never reaches here, so this always fails.
    op->accepts(engine::Value::ofString(args[2]), problem);
    problem = "call: " + problem +
              (op->arg == engine::OpDecl::Arg::None ? "" : ", not '" + args[2] + "'");
    return std::nullopt;
}

std::string usageOf(const Syntax& s) {
    std::string text(s.name);
    for (std::string_view a : s.args)
        text += " " + std::string(a);
    return text;
}

// Reads what the arguments stand for (seconds, frames, a key, amounts, a preference value, a
// call's argument)
// into the command; false with the reason when they do not read.
bool readValues(ScriptCommand& command, std::string_view word, std::string& problem) {
    // parseLine() calls this after checking the argument count, so the indexes into `args` below
    // are within range.
    switch (command.kind) {
        case Kind::Wait:
        case Kind::Frames: {
            const bool whole = command.kind == Kind::Frames;
            const std::optional<double> n = number(command.args[0], whole);
            if (!n) {
                problem = std::string(word) + " wants " +
                          (whole ? "a whole number of frames" : "a number of seconds") +
                          ", 0 or more, not '" + command.args[0] + "'";
                return false;
            }
            command.number = *n;
            return true;
        }
        case Kind::Key:
            return readKey(command, problem);
        case Kind::Wheel:
        case Kind::TouchDrag:
            return readAmounts(command, word, problem);
        case Kind::SetPref: {
            std::optional<engine::Value> v = prefValue(command.args[1], problem);
            if (v)
                command.value = std::move(*v);
            // Moving the value out leaves the optional engaged, so this still tells whether the
            // text was read.
            return v.has_value();
        }
        case Kind::Call: {
            std::optional<engine::Value> v = callArgument(command.args, problem);
            if (v)
                command.value = std::move(*v);
            return v.has_value();
        }
        default:
            return true;
    }
}

// The command on one line, or the reason it is not one.
std::optional<ScriptCommand> parseLine(std::string_view line, int number_, std::string& problem) {
    const std::size_t end = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, end);
    const std::string_view rest = end == std::string_view::npos ? "" : line.substr(end);
    const Syntax* syntax = nullptr;
    for (const Syntax& s : syntaxes()) {
        if (s.name == word)
            syntax = &s;
    }
    if (!syntax) {
        problem = "unknown command '" + std::string(word) + "'";
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> args = splitArgs(rest, syntax->args.size(), problem);
    if (!args) {
        problem = std::string(word) + ": " + problem + " (usage: " + usageOf(*syntax) + ")";
        return std::nullopt;
    }
    const std::size_t required = syntax->required();
    if (args->size() < required) {
        // The words "at least" are for a command with an optional argument: wheel List gives
        // "wheel needs 2 arguments", and call Door gives "call needs at least 2 arguments".
        const bool fixed = required == syntax->args.size();
        problem = std::string(word) + " needs " + (fixed ? "" : "at least ") +
                  std::to_string(required) + " argument" + (required == 1 ? "" : "s") +
                  " (usage: " + usageOf(*syntax) + ")";
        return std::nullopt;
    }
    // The values follow the order of the fields in ScriptCommand, so a field added in its middle
    // must be added here too. readValues() then overwrites the defaults for the kinds that use
    // them.
    ScriptCommand command{syntax->kind, number_, std::move(*args), 0, {}, engine::Key::Space, {}};
    if (!readValues(command, word, problem))
        return std::nullopt;
    return command;
}

}  // namespace

// A bad line adds an error and the loop goes on, so `commands` may be filled while `errors` is not
// empty. Callers have to ask ok() before they run the script.
Script parseScript(std::string_view text, std::string name) {
    Script script;
    // The name is a file's path, which may hold anything.
    script.name = engine::escapeForLog(name);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Counted before blank and # lines are skipped, so the numbers match the lines of the
        // file.
        ++lineNumber;
        const std::string_view line = trimmed(raw);
        // A # further along the line is ordinary text and part of an argument.
        if (line.empty() || line.front() == '#')
            continue;
        std::string problem;
        std::optional<ScriptCommand> command = parseLine(line, lineNumber, problem);
        if (command)
            script.commands.push_back(std::move(*command));
        else
            // The problem quotes the line, which may hold anything a file can.
            script.errors.push_back(script.name + ":" + std::to_string(lineNumber) + ": " +
                                    engine::escapeForLog(problem));
    }
    return script;
}

}  // namespace app
