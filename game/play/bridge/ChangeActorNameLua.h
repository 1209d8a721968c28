#pragma once

#include <string>

#include "dialogue/ScriptOffers.h"
#include "engine/core/Component.h"

namespace game {

// Offers the script function "ChangeActorName" to conversations while it is enabled.
class ChangeActorNameLua : public engine::Component {
    ENGINE_COMPONENT(ChangeActorNameLua)
  public:
    void ChangeActorName(const std::string& actorName, const std::string& newDisplayName);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    dialogue::ScriptOffers offers_;
};

}  // namespace game
