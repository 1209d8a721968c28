#pragma once

#include "engine/ui/FlingScroll.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// What a vertical list does with the pointer, on top of the one scrollBy the list provides: a
// drag moves it under the finger from the press on, a throw glides on (glide() once a frame),
// and the wheel moves it a step at a time (turned away from the player towards what is above).
class ScrollGestures : public PointerDragHandler, public PointerWheelHandler {
  public:
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onWheel(float steps) override;

  protected:
    // Moves the list by `dy` canvas pixels (positive: the content goes up), clamped to its
    // ends; how far it went.
    virtual float scrollBy(float dy) = 0;
    void glide(float dt);
    void stopGliding() { fling_.stop(); }

  private:
    FlingScroll fling_;
};

}  // namespace engine
