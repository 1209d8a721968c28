#pragma once

#include <string>

#include "dialogue/Conversation.h"

namespace game {

// "file:line: conversation 'T' entry N <part>: ", the start of every problem found in an
// entry; `line` is the line of the part (its script, its sequence) or of the entry.
inline std::string entryPlace(const dialogue::Conversation& c, const dialogue::DialogueEntry& e,
                              int line, const std::string& part) {
    return e.file + ":" + std::to_string(line) + ": conversation '" + c.title + "' entry " +
           std::to_string(e.id) + (part.empty() ? "" : " " + part) + ": ";
}

}  // namespace game
