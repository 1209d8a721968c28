#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace dialogue {

// Who speaks or listens in the running conversation. Built from the actor when the actor
// first takes part; its display name can be replaced while the conversation runs, and the
// following lines show the new name.
struct CharacterInfo {
    int actorId = 0;
    std::string nameInDatabase;
    std::string displayName;
    std::string portrait;  // picture path without extension; empty for none
    bool isPlayer = false;
    engine::Handle<engine::Node> node;  // the participant's node, when the actor is one

    bool isNPC() const { return !isPlayer; }
};

}  // namespace dialogue
