#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Value.h"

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
        Key,
        Wheel,
        Touch,
        TouchDrag,
        AppBackground,
        AppForeground,
        Type,
        Clear,
        Load,
        SetPref,
        Call,
        Mark,
        Screenshot,
        ExpectScreen,
        ExpectActive,
        ExpectInactive,
        ExpectVisible,
        ExpectHidden,
        ExpectInteractable,
        ExpectNotInteractable,
        ExpectText,
        ExpectPref,
        ExpectNoPref,
        ExpectLog,
        ExpectNoLog,
        ExpectSound,
        ExpectNoSound,
        ExpectQuit,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::vector<std::string> args;
    double number = 0;           // the seconds of wait, the count of frames
    std::vector<float> amounts;  // the signed steps of wheel, the pixels of touch-drag
    engine::Key key = engine::Key::Space;
    // The value set-pref writes (an integer or a text) and the argument call passes (null
    // when it passes none), read when the script is parsed.
    engine::Value value;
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
// lines starting with # are skipped. Every bad line is reported, not just the first, and so is
// a call of a component or operation that no layout could name.
Script parseScript(std::string_view text, std::string name);

}  // namespace app
