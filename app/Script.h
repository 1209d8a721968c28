#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a script: what to do and its arguments, with the line it came from.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Press,
        Release,
        Back,
        Type,
        Screenshot,
        ExpectScreen,
        ExpectActive,
        ExpectInactive,
        ExpectText,
        ExpectPref,
        ExpectLog,
        ExpectSound,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::vector<std::string> args;
    double number = 0;  // the seconds of wait, the count of frames
};

struct Script {
    std::string name;  // what messages call it: the file's path
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "name:line: what is wrong"
    bool ok() const { return errors.empty(); }
};

// Reads a script: one command a line, arguments after it separated by spaces. An argument
// with spaces is written in double quotes (\" and \\ inside them); the last argument of a
// command is the rest of the line, so only the ones before it need quotes. Blank lines and
// lines starting with # are skipped. Every bad line is reported, not just the first.
Script parseScript(std::string_view text, std::string name);

}  // namespace app
