#include "engine/ui/ScrollGestures.h"

namespace engine {

// The drag call that follows in the same event brings the latest step; this one catches up
// with the travel before the drag began, so the list stays under the finger from the press on.
void ScrollGestures::onBeginDrag(const PointerEventData& e) {
    fling_.grab();
    scrollBy(e.position.y - e.pressPosition.y - e.delta.y);
}

void ScrollGestures::onDrag(const PointerEventData& e) {
    fling_.moved(scrollBy(e.delta.y), e.time);
}

void ScrollGestures::onEndDrag(const PointerEventData& e) {
    fling_.release(e.time);
}

void ScrollGestures::onWheel(float steps) {
    fling_.stop();
    scrollBy(-steps * kPixelsPerStep);
}

void ScrollGestures::glide(float dt) {
    fling_.glide(dt, [this](float dy) { return scrollBy(dy); });
}

}  // namespace engine
