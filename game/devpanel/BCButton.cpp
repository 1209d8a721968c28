/*
 * Turns a held press into an action: pressing sets a flag, updates add up frame time while it is
 * set, and reaching the required hold runs the bound actions and clears the state. Releasing early
 * clears it too, so short presses never add up.
 */
#include "game/devpanel/BCButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/data/ScreenNames.h"

namespace game {

const engine::ComponentType& BCButton::Type() {
    static const engine::ComponentType type =
        engine::describe<BCButton>("BCButton")
            .field("requiredHoldTime", &BCButton::requiredHoldTime)
            .field("onLongClick", &BCButton::onLongClick)
            .field("fillImage", &BCButton::fillImage)
            .op("Reset", &BCButton::Reset)
            .op("LoadBS", &BCButton::LoadBS);
    return type;
}
ENGINE_REGISTER_COMPONENT(BCButton);

void BCButton::onPointerDown(const engine::PointerEventData&) {
    pointerDown = true;
    engine::Log::debug("OnPointerDown");
}

void BCButton::onPointerUp(const engine::PointerEventData&) {
    Reset();
    engine::Log::debug("OnPointerUp");
}

void BCButton::onUpdate(const engine::FrameTime& time) {
    if (!pointerDown)
        return;
    pointerDownTimer += time.dt;
    if (pointerDownTimer >= requiredHoldTime) {
        // Copied: an action may load another screen and take this button away.
        const std::vector<engine::BoundAction> actions = onLongClick;
        for (const engine::BoundAction& action : actions)
            action.invoke();
        // Clears the flag as well as the timer, so one press fires once, however long it is held.
        Reset();
    }
    // With a 2 s hold, 0.5 s gives a fill of 0.25. The test avoids dividing by a hold time of
    // zero.
    showFill(requiredHoldTime > 0 ? pointerDownTimer / requiredHoldTime : 0);
}

void BCButton::Reset() {
    pointerDown = false;
    pointerDownTimer = 0;
    showFill(0);
}

void BCButton::showFill(float share) {
    if (engine::Image* fill = fillImage.get())
        fill->setFillAmount(share);
}

void BCButton::LoadBS() {
    world()->loadScreen(ScreenNames::kDeveloperPanel);
}

}  // namespace game
