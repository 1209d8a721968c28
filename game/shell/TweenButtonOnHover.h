#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Node;
}

namespace game {

// Slides an inner element 20 units to the right while the pointer is over the element and
// back when it leaves. Every slide is measured from where the inner element was laid out, so
// it never drifts; the slides run on unscaled time, also while the game is paused.
class TweenButtonOnHover : public engine::Component, public engine::PointerHoverHandler {
    ENGINE_COMPONENT(TweenButtonOnHover)

  public:
    engine::Handle<engine::Node> innerRect;
    float tweenDuration = 0.25f;
    engine::Vec2 originalPosition;

    void onPointerEnter(const engine::PointerEventData&) override;
    void onPointerExit(const engine::PointerEventData&) override;

    // A new slide does not stop one that is running: the later one ends last and wins.
    engine::Sequence TweenX(float from, float to);

  protected:
    void onCreate() override;
};

}  // namespace game
