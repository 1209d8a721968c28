/*
 * Pays the coins of a choice once for each accumulated key and offers this to conversations as a
 * script function. Creation claims the single instance that enabling then checks, so the claim has
 * to come first. A script call goes through that instance to saveSelectionState, which keeps its
 * paid marks in DirectKeys.
 */
#include "game/play/bridge/SelectionController.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/DirectKeys.h"
#include "game/play/bridge/ChoiceHost.h"

namespace game {

engine::SingleInstance<SelectionController> SelectionController::instance;

const engine::ComponentType& SelectionController::Type() {
    static const engine::ComponentType type =
        engine::describe<SelectionController>("SelectionController")
            .field("chapter", &SelectionController::chapter)
            .field("stage", &SelectionController::stage)
            .field("saveString", &SelectionController::saveString)
            .scriptFunction(kScriptFunction);
    return type;
}
ENGINE_REGISTER_COMPONENT(SelectionController);

void SelectionController::onCreate() {
    instance.claim(*this);
}

// Only the screen's registered controller offers the function; a later copy is on its way out.
void SelectionController::onEnable() {
    if (!instance.is(this))
        return;
    offers_.offer(*world(), kScriptFunction, [](const std::string& selectionCode, int addCoin) {
        // The controller is looked up at each call rather than captured, so a call that finds none
        // does nothing.
        if (SelectionController* live = instance.get())
            live->saveSelectionState(selectionCode, addCoin);
    });
}

void SelectionController::onDisable() {
    offers_.withdraw();
}

void SelectionController::saveSelectionState(const std::string& selectionCode, int addCoin) {
    // Codes "A" and then "B" on an empty string are checked under "A" and "AB". The string grows
    // even when the request is then refused.
    saveString += selectionCode;
    if (DirectKeys::GetSelectionPaid(saveString)) {
        engine::Log::debug("已取得過這個選項的道具幣了");
        return;
    }
    // Looked up before the key is marked, so a request that finds no host does not use up the
    // reward.
    ChoiceHost* host = world()->findComponent<ChoiceHost>();
    if (!host) {
        engine::Log::warning(saveString + ": 畫面上沒有遊戲控制器，選項的道具幣沒有發出");
        return;
    }
    DirectKeys::SetSelectionPaid(saveString);
    host->AddCoin(addCoin);
    engine::Log::debug(saveString + "____取得道具幣" + std::to_string(addCoin) + "枚");
}

}  // namespace game
