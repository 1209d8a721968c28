/*
 * Starts alpha tweens in the target's world, reading and writing through the target's own
 * accessors. CanvasGroup::setAlpha clamps each step to 0..1, while Graphic::setAlpha stores it as
 * given.
 */
#include "engine/ui/Fade.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Tween fade(CanvasGroup* group, float to, float seconds) {
    if (!group || !group->world())
        return {};
    // The lambdas hold a raw pointer, which relies on the tween being bound to the group.
    return tweens(*group->world())
        .tweenFloat(
            group, [group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, to,
            seconds);
}

Tween fade(Graphic* graphic, float to, float seconds) {
    if (!graphic || !graphic->world())
        return {};
    return tweens(*graphic->world())
        .tweenFloat(
            graphic, [graphic] { return graphic->alpha(); },
            [graphic](float a) { graphic->setAlpha(a); }, to, seconds);
}

void setLive(CanvasGroup* group, bool live) {
    if (!group)
        return;
    group->setInteractable(live);
    group->setBlocksRaycasts(live);
}

}  // namespace engine
