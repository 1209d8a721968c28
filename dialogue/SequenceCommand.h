#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dialogue {

// One command of a sequence: SetActive(Image_EXP, false)
struct SequenceCommand {
    std::string name;
    std::vector<std::string> args;  // trimmed; quotes removed from quoted arguments
};

struct ParsedSequence {
    std::vector<SequenceCommand> commands;
    std::vector<std::string> errors;  // what could not be read, for the log and the validator
};

// Reads "Name(arg, arg); Name(arg)": commands end with ';' (the last one may omit it),
// arguments are separated by commas, and an argument in double quotes may hold commas,
// parentheses and semicolons. A command that cannot be read is reported and left out.
ParsedSequence parseSequence(std::string_view text);

}  // namespace dialogue
