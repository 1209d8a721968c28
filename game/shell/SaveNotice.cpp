/*
 * Checks each frame whether the preferences database is still saving and, on the first failure,
 * runs one fade in, hold and fade out on the node's CanvasGroup. told_ is never reset, so a later
 * failure stays silent.
 */
#include "game/shell/SaveNotice.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

engine::SingleInstance<SaveNotice> SaveNotice::instance;

const engine::ComponentType& SaveNotice::Type() {
    static const engine::ComponentType type =
        engine::describe<SaveNotice>("SaveNotice").field("shownSeconds", &SaveNotice::shownSeconds);
    return type;
}
ENGINE_REGISTER_COMPONENT(SaveNotice);

void SaveNotice::onCreate() {
    if (!instance.claim(*this))
        return;
    world()->makePersistent(node());
    if (!node()->getComponent<engine::CanvasGroup>())
        engine::Log::error("SaveNotice: '" + node()->path() + "' 沒有 CanvasGroup,提示無法顯示");
}

// The database says whether it is saving; the banner shows the first time it is not.
void SaveNotice::onUpdate(const engine::FrameTime&) {
    if (told_ || engine::Prefs::current().database().saving())
        return;
    told_ = true;
    fadeTo(1, 0);
    // The callback holds a handle, not this, because the notice may be gone when the fade ends.
    // With shownSeconds at 6 the banner takes 0.3 s to appear, holds 6 s and fades in 0.3 s.
    auto self = engine::Handle<SaveNotice>(this);
    fade_.onComplete([self] {
        if (self)
            self->fadeTo(0, self->shownSeconds);
    });
}

void SaveNotice::fadeTo(float alpha, float delay) {
    engine::CanvasGroup* group = node()->getComponent<engine::CanvasGroup>();
    if (!group)
        return;
    // Ends the earlier fade first, so two tweens never drive the same alpha.
    fade_.kill();
    fade_ = engine::tweens(*world())
                .tweenFloat(
                    group, [group] { return group->alpha(); },
                    [group](float a) { group->setAlpha(a); }, alpha, kFadeSeconds)
                .delay(delay);
}

}  // namespace game
