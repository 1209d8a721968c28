#pragma once

#include <string>

#include "dialogue/DialogueEntry.h"

namespace dialogue {

// A choice of the response menu: the label shown and the entry it leads to.
struct Response {
    const DialogueEntry* destination = nullptr;
    std::string text;  // the entry's menu text, else its text
};

}  // namespace dialogue
