/*
 * Fills a menu button the way SelectionResponse does, then picks its icon from the destination
 * entry of the response.
 */
#include "game/play/bridge/IconMenuPanel.h"

#include "game/play/bridge/IconResponseButton.h"

namespace game {

const engine::ComponentType& IconMenuPanel::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<IconMenuPanel>("IconMenuPanel");
        declareMenuPanelFields(builder);
        return engine::ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(IconMenuPanel);

void IconMenuPanel::SetResponseButton(dialogue::StandardResponseButton* button,
                                      const dialogue::Response& response, engine::Node* target,
                                      int buttonNumber) {
    SelectionResponse::SetResponseButton(button, response, target, buttonNumber);
    auto* iconButton = dynamic_cast<IconResponseButton*>(button);
    if (!iconButton)
        return;
    // A response without a destination, or whose entry lacks the field, passes on an empty name.
    // That matches none of the three icons, so all of them are switched off.
    const std::string* icon =
        response.destination ? response.destination->field(kIconField) : nullptr;
    iconButton->showIcon(icon ? *icon : std::string());
}

}  // namespace game
