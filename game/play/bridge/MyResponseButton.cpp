/*
 * Registers a response button whose hint marker is driven by two operations: one switches the
 * marker's object on or off, the other sets only its image's alpha.
 */
#include "game/play/bridge/MyResponseButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace game {

const engine::ComponentType& MyResponseButton::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<MyResponseButton>("MyResponseButton");
        declareResponseButtonFields(builder);
        declareHintMarkerFields(builder);
        return engine::ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(MyResponseButton);

void MyResponseButton::SetStatImage(const std::string& stateName) {
    if (engine::Image* marker = Ori_Image.get())
        marker->node()->setActive(stateName == kHintState);
}

// Leaves the object's active state alone, so a hidden marker stays hidden until SetStatImage gets
// the hint state.
void MyResponseButton::SetImage() {
    if (engine::Image* marker = Ori_Image.get())
        marker->setAlpha(1);
}

}  // namespace game
