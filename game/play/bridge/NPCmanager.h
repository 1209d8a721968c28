#pragma once

#include <string>

#include "dialogue/ScriptOffers.h"
#include "engine/core/Component.h"

namespace game {

// Offers the script function "ChangeActorName" like ChangeActorNameLua, and renames the actor
// "manager" from an interface element (the operation rename).
class NPCmanager : public engine::Component {
    ENGINE_COMPONENT(NPCmanager)
  public:
    // The last name given through rename.
    std::string xp = "OOO";

    void ChangeActorName(const std::string& actorName, const std::string& newDisplayName);
    void rename(const std::string& name);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    dialogue::ScriptOffers offers_;
};

}  // namespace game
