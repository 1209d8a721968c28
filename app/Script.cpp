#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

struct Syntax {
    std::string_view name;
    Kind kind;
    std::vector<std::string_view> args;  // names for messages, in order
};

const std::vector<Syntax>& syntaxes() {
    static const std::vector<Syntax> all{
        {"wait", Kind::Wait, {"SECONDS"}},
        {"frames", Kind::Frames, {"N"}},
        {"tap", Kind::Tap, {"PATH"}},
        {"press", Kind::Press, {"PATH"}},
        {"release", Kind::Release, {"PATH"}},
        {"back", Kind::Back, {}},
        {"type", Kind::Type, {"PATH", "TEXT"}},
        {"screenshot", Kind::Screenshot, {"FILE"}},
        {"expect-screen", Kind::ExpectScreen, {"NAME"}},
        {"expect-active", Kind::ExpectActive, {"PATH"}},
        {"expect-inactive", Kind::ExpectInactive, {"PATH"}},
        {"expect-text", Kind::ExpectText, {"PATH", "TEXT"}},
        {"expect-pref", Kind::ExpectPref, {"KEY", "VALUE"}},
        {"expect-log", Kind::ExpectLog, {"TEXT"}},
        {"expect-sound", Kind::ExpectSound, {"PATH"}},
    };
    return all;
}

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Reads a quoted argument at the start of `rest`; moves `rest` past it.
std::optional<std::string> quotedWord(std::string_view& rest, std::string& problem) {
    std::string out;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
                problem = "a closing quote must end its argument";
                return std::nullopt;
            }
            return out;
        }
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
            args.emplace_back(rest);
            rest = {};
        } else {
            const std::size_t end = rest.find_first_of(" \t");
            args.emplace_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        }
    }
    if (!trimmed(rest).empty()) {
        problem = "takes no arguments";
        return std::nullopt;
    }
    return args;
}

std::optional<double> number(std::string_view text, bool whole) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0 || (whole && value != std::floor(value))) {
        return std::nullopt;
    }
    return value;
}

std::string usageOf(const Syntax& s) {
    std::string text(s.name);
    for (std::string_view a : s.args)
        text += " " + std::string(a);
    return text;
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
    if (args->size() != syntax->args.size()) {
        problem = std::string(word) + " needs " + std::to_string(syntax->args.size()) +
                  " argument" + (syntax->args.size() == 1 ? "" : "s") +
                  " (usage: " + usageOf(*syntax) + ")";
        return std::nullopt;
    }
    ScriptCommand command{syntax->kind, number_, std::move(*args), 0};
    if (command.kind == Kind::Wait || command.kind == Kind::Frames) {
        const bool whole = command.kind == Kind::Frames;
        const std::optional<double> n = number(command.args[0], whole);
        if (!n) {
            problem = std::string(word) + " wants " +
                      (whole ? "a whole number of frames" : "a number of seconds") +
                      ", 0 or more, not '" + command.args[0] + "'";
            return std::nullopt;
        }
        command.number = *n;
    }
    return command;
}

}  // namespace

Script parseScript(std::string_view text, std::string name) {
    Script script;
    script.name = std::move(name);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#')
            continue;
        std::string problem;
        std::optional<ScriptCommand> command = parseLine(line, lineNumber, problem);
        if (command)
            script.commands.push_back(std::move(*command));
        else
            script.errors.push_back(script.name + ":" + std::to_string(lineNumber) + ": " +
                                    problem);
    }
    return script;
}

}  // namespace app
