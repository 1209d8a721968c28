#pragma once

#include <string>

#include "dialogue/ScriptOffers.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace game {

// The screen's coin reward for a choice. Each request adds its code to saveString and pays
// once under the grown key, so the key of a request names every code asked for before it on
// this screen: a replay that asks in the same order is refused, while the same choice reached
// after other requests pays again. Conversations reach it as the script function
// SelectionController_saveSelectionState(code, coins) while the screen's controller is
// enabled; the stage's once-per-code reward is the in-stage controller's saveSelectionState.
class SelectionController : public engine::Component {
    ENGINE_COMPONENT(SelectionController)
  public:
    static engine::SingleInstance<SelectionController> instance;
    static constexpr const char* kScriptFunction = "SelectionController_saveSelectionState";

    std::string chapter;
    std::string stage;
    std::string saveString;

    void saveSelectionState(const std::string& selectionCode, int addCoin);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    dialogue::ScriptOffers offers_;
};

}  // namespace game
