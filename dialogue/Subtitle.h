#pragma once

#include <string>

#include "dialogue/CharacterInfo.h"
#include "dialogue/DialogueEntry.h"

namespace dialogue {

// One line as the interface shows it.
struct Subtitle {
    CharacterInfo speaker;
    CharacterInfo listener;
    const DialogueEntry* entry = nullptr;
    std::string text;
};

}  // namespace dialogue
