/*
 * Ties the choice menu to the game's timing and to the hint tool. Each button filled sets the
 * moment to Select, hides its hint marker and is handed to the ChoiceHost, if the world has one;
 * disabling the menu sets the moment back to Talking.
 */
#include "game/play/bridge/SelectionResponse.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/bridge/ChoiceHost.h"
#include "game/play/bridge/MyResponseButton.h"

namespace game {

const engine::ComponentType& SelectionResponse::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<SelectionResponse>("SelectionResponse");
        declareMenuPanelFields(builder);
        return engine::ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(SelectionResponse);

void SelectionResponse::SetResponseButton(dialogue::StandardResponseButton* button,
                                          const dialogue::Response& response, engine::Node* target,
                                          int buttonNumber) {
    StandardResponseMenuPanel::SetResponseButton(button, response, target, buttonNumber);
    // Set before the button's kind is checked, so a menu with plain buttons still counts as
    // choosing.
    PlayerPrefHelper::SetGameTiming(GameTiming::Select);
    auto* hinted = dynamic_cast<MyResponseButton*>(button);
    if (!hinted) {
        engine::Log::error(node()->path() +
                           " SelectionResponse: 回應按鈕範本不是 MyResponseButton，"
                           "選項提示用不上");
        return;
    }
    // Any state other than "Tips" hides the marker, so "_" clears one left on the button.
    hinted->SetStatImage("_");
    if (ChoiceHost* host = world()->findComponent<ChoiceHost>())
        host->rememberResponseButton(hinted, buttonNumber);
    else
        engine::Log::warning(node()->path() +
                             " SelectionResponse: 畫面上沒有遊戲控制器，"
                             "選項按鈕沒有登記給提示道具");
}

void SelectionResponse::onDisable() {
    // Only Select is replaced: if something else has changed the moment while the menu was up,
    // that newer value stays.
    if (PlayerPrefHelper::GetGameTiming() == GameTiming::Select)
        PlayerPrefHelper::SetGameTiming(GameTiming::Talking);
}

}  // namespace game
