#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue/Variant.h"

namespace dialogue {

// The field that holds the name an actor is shown under; empty or missing means the actor's
// own name.
inline constexpr std::string_view kDisplayNameField = "Display Name";

// An actor of the conversation database. Its fields are initial values: the running state
// (DialogueState) keeps the current ones.
struct Actor {
    int id = 0;  // 1, 2, ... in the order the database lists its actors
    std::string name;
    bool isPlayer = false;
    std::string portrait;  // picture path without extension; empty for none
    std::vector<std::pair<std::string, Variant>> fields;
    std::string file;
    int line = 0;

    const Variant* field(std::string_view fieldName) const;
};

}  // namespace dialogue
