/*
 * Registers the button with the base response fields, the hint marker fields and its own three
 * required icons, and switches those icons by name.
 */
#include "game/play/bridge/IconResponseButton.h"

#include "engine/ui/Image.h"

namespace game {

const engine::ComponentType& IconResponseButton::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<IconResponseButton>("IconResponseButton");
        declareResponseButtonFields(builder);
        declareHintMarkerFields(builder);
        builder.field("regular", &IconResponseButton::regular, engine::required)
            .field("side", &IconResponseButton::side, engine::required)
            .field("final", &IconResponseButton::final, engine::required);
        return engine::ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(IconResponseButton);

void IconResponseButton::showIcon(const std::string& iconName) {
    // An icon whose handle is empty is skipped. The others are all set on each call, so "Side"
    // also turns off a regular icon left on by an earlier call.
    const std::pair<engine::Image*, const char*> icons[] = {
        {regular.get(), "Regular"}, {side.get(), "Side"}, {final.get(), "Final"}};
    for (const auto& [icon, name] : icons) {
        if (icon)
            icon->setEnabled(iconName == name);
    }
}

}  // namespace game
