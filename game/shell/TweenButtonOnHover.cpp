/*
 * Moves innerRect sideways with a coroutine started when the pointer enters or leaves. onCreate
 * stores the resting position, and TweenX places the node at that position plus an offset on each
 * frame.
 */
#include "game/shell/TweenButtonOnHover.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/sequence/SequenceSystem.h"

namespace game {

const engine::ComponentType& TweenButtonOnHover::Type() {
    static const engine::ComponentType type =
        engine::describe<TweenButtonOnHover>("TweenButtonOnHover")
            .field("innerRect", &TweenButtonOnHover::innerRect)
            .field("tweenDuration", &TweenButtonOnHover::tweenDuration);
    return type;
}
ENGINE_REGISTER_COMPONENT(TweenButtonOnHover);

void TweenButtonOnHover::onCreate() {
    if (engine::Node* inner = innerRect.get())
        originalPosition = inner->anchoredPosition();
}

void TweenButtonOnHover::onPointerEnter(const engine::PointerEventData&) {
    engine::startSequence(*this, TweenX(0, 20));
}

void TweenButtonOnHover::onPointerExit(const engine::PointerEventData&) {
    engine::startSequence(*this, TweenX(20, 0));
}

engine::Sequence TweenButtonOnHover::TweenX(float from, float to) {
    const auto place = [this](float x) {
        if (engine::Node* inner = innerRect.get())
            inner->setAnchoredPosition({originalPosition.x + x, originalPosition.y});
    };
    float elapsed = 0;
    // With the default 0.25 seconds and 0.05 elapsed, share is 0.2 and an entering slide stands at
    // offset 4. A duration of zero skips the loop, and with it the division.
    while (elapsed < tweenDuration) {
        const float share = std::clamp(elapsed / tweenDuration, 0.0f, 1.0f);
        place(from + (to - from) * share);
        co_await engine::nextFrame();
        elapsed += world()->time().unscaledDt;
    }
    // The loop ends without placing the last step, so the exact end offset is set here.
    place(to);
}

}  // namespace game
