/*
 * Shows or clears the selection circle of one choice: the choice whose node name equals the given
 * answer fills its circle and plays a sound, and any other fades its circle out.
 */
#include "game/shell/DisableButton.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/shell/SoundManager.h"

namespace game {

const engine::ComponentType& DisableButton::Type() {
    static const engine::ComponentType type =
        engine::describe<DisableButton>("DisableButton")
            .field("selectCircle", &DisableButton::selectCircle)
            .op("ClickedChangeButtonSprite", &DisableButton::ClickedChangeButtonSprite);
    return type;
}
ENGINE_REGISTER_COMPONENT(DisableButton);

void DisableButton::ClickedChangeButtonSprite(const std::string& answear) {
    engine::Image* circle = selectCircle.get();
    if (!circle)
        return;
    engine::TweenSystem& tweens = engine::tweens(*world());
    // A fade still running from an earlier choice would undo this one.
    tweens.killTweensOf(circle);
    // The match is on the node's name, so renaming a node in the layout breaks its selection.
    if (answear == node()->name()) {
        // An earlier deselection may have left the circle transparent, so alpha is restored before
        // the fill runs from its current amount to 1 in 0.2 s.
        circle->setAlpha(1);
        tweens
            .tweenFloat(
                circle, [circle] { return circle->fillAmount(); },
                [circle](float v) { circle->setFillAmount(v); }, 1, 0.2f)
            .ease(engine::Ease::InSine);
        SoundManager::Play(&SoundManager::NoteSelect);
    } else {
        tweens.tweenFloat(
            circle, [circle] { return circle->alpha(); },
            [circle](float v) { circle->setAlpha(v); }, 0, 0.3f);
        // Emptied at once, so the next selection sweeps from 0 again.
        circle->setFillAmount(0);
    }
}

}  // namespace game
