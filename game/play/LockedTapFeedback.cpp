/*
 * Answers a refused press of the button on the same node with a sound and a sideways shake.
 * onStart ties the button's refused event to Refused, and shake_ keeps the running movement so
 * that quick taps repeat the sound but not the shake.
 */
#include "game/play/LockedTapFeedback.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/shell/SoundManager.h"

namespace game {

const engine::ComponentType& LockedTapFeedback::Type() {
    static const engine::ComponentType type =
        engine::describe<LockedTapFeedback>("LockedTapFeedback")
            .op("Refused", &LockedTapFeedback::Refused);
    return type;
}
ENGINE_REGISTER_COMPONENT(LockedTapFeedback);

void LockedTapFeedback::onStart() {
    engine::Button* button = node()->getComponent<engine::Button>();
    if (!button) {
        engine::Log::warning("LockedTapFeedback: '" + node()->path() +
                             "' 沒有按鈕，點擊不會有回應");
        return;
    }
    // The callback holds a handle, so a refusal reported after this component is gone does
    // nothing.
    const engine::Handle<LockedTapFeedback> self(this);
    refused_ = engine::Subscription(button->refused, [self] {
        if (self)
            self->Refused();
    });
}

// A shake that is still running is let finish: starting another from a moved position would
// leave the button off its place.
void LockedTapFeedback::Refused() {
    SoundManager::Play(&SoundManager::CancelToolSound);
    if (shake_.active())
        return;
    // Only x has a strength, 14 for 0.3 s, so the button does not move up or down.
    shake_ = engine::tweens(*world()).punchPosition(node(), {kShakePixels, 0, 0}, kShakeSeconds);
}

}  // namespace game
