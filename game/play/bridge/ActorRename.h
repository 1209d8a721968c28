#pragma once

#include <string>

#include "dialogue/ScriptOffers.h"

namespace game {

// The script function "ChangeActorName"(actor, new display name) that conversations call to
// rename an actor on screen. ChangeActorNameLua and NPCmanager both offer it; either one's
// registration serves, as both run this same code.
inline constexpr const char* kChangeActorNameFunction = "ChangeActorName";

// Sets the actor's "Display Name" in the variable store and, while a conversation runs, the
// name its next lines show.
void changeActorName(const std::string& actorName, const std::string& newDisplayName);
// Offers "ChangeActorName" to the conversations of `world` through `offers`; a second offer
// replaces the first, and withdrawing either takes the function away.
void offerChangeActorName(dialogue::ScriptOffers& offers, engine::World& world);

}  // namespace game
