/*
 * Shows a timed message on the component's own node. showAlert sets the text and the countdown and
 * activates the node; onUpdate subtracts unscaled frame time until hideAlert switches the node
 * off.
 */
#include "dialogue/ui/StandardAlertPanel.h"

#include "engine/core/Node.h"

namespace dialogue {

const engine::ComponentType& StandardAlertPanel::Type() {
    static const engine::ComponentType type =
        engine::describe<StandardAlertPanel>("StandardAlertPanel")
            .field("text", &StandardAlertPanel::text)
            .op("HideAlert", &StandardAlertPanel::hideAlert);
    return type;
}
ENGINE_REGISTER_COMPONENT(StandardAlertPanel);

void StandardAlertPanel::showAlert(const std::string& message, float seconds) {
    if (engine::Text* label = text.get())
        label->setText(message);
    // Zero or negative seconds become 0, so the next update hides the alert.
    remaining_ = seconds > 0 ? seconds : 0;
    node()->setActive(true);
}

void StandardAlertPanel::hideAlert() {
    remaining_ = 0;
    node()->setActive(false);
}

bool StandardAlertPanel::isShowing() const {
    return node()->activeInHierarchy();
}

void StandardAlertPanel::onUpdate(const engine::FrameTime& time) {
    remaining_ -= time.unscaledDt;
    // Frame lengths add up with rounding; an alert this close to its end is over.
    if (remaining_ <= 1e-6)
        hideAlert();
}

}  // namespace dialogue
