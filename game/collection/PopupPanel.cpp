/*
 * Lets a layout button close a popup: Hide, registered by name, switches off the node the
 * component sits on.
 */
#include "game/collection/PopupPanel.h"

#include "engine/core/Node.h"

namespace game {

const engine::ComponentType& PopupPanel::Type() {
    static const engine::ComponentType type =
        engine::describe<PopupPanel>("PopupPanel").op("Hide", &PopupPanel::Hide);
    return type;
}
ENGINE_REGISTER_COMPONENT(PopupPanel);

void PopupPanel::Hide() {
    node()->setActive(false);
}

}  // namespace game
