/*
 * Builds alpha fades from a getter and a setter and switches a canvas group's input.
 */
#include "game/investigation/NotebookFades.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

// The lambdas hold a raw pointer; passing the group as first argument binds the tween to it, so
// they do not outlive it.
engine::Tween fadeGroup(engine::World& world, engine::CanvasGroup* group, float to, float seconds) {
    return engine::tweens(world).tweenFloat(
        group, [group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, to,
        seconds);
}

engine::Tween fadeImage(engine::World& world, engine::Image* image, float to, float seconds) {
    return engine::tweens(world).tweenFloat(
        image, [image] { return image->alpha(); }, [image](float a) { image->setAlpha(a); }, to,
        seconds);
}

void setGroupLive(engine::CanvasGroup* group, bool live) {
    if (!group)
        return;
    group->setInteractable(live);
    group->setBlocksRaycasts(live);
}

}  // namespace game
