#pragma once

#include "engine/core/Math.h"

namespace engine {

class Node;

// What a pointer hook is told. Positions are in world space (reference-canvas pixels).
struct PointerEventData {
    int pointer = 0;
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since this pointer's previous event
    double time = 0;     // unscaled seconds of the frame the event arrived in
    double pressTime = 0;
    Node* hit = nullptr;  // the topmost target under the pointer; valid during the call only
};

// The pointer hooks a component can take. The pointer system looks for them on the node the
// pointer hits and, when that node has none, on its parents.
//
// Enter and exit reach every node from the hit node up to its top node, as the pointer comes
// onto and leaves them.
class PointerHoverHandler {
  public:
    virtual ~PointerHoverHandler() = default;
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
};

// Down, up and click go to the nearest node (the hit node or a parent) with a press handler.
// Up goes to the node that got the down; click follows when the up lands on that same node
// and the pointer did not travel past the drag threshold in between.
class PointerPressHandler {
  public:
    virtual ~PointerPressHandler() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
};

// A drag starts once a pressed pointer travels past the drag threshold; it goes to the nearest
// node with a drag handler at the press, and cancels the click.
class PointerDragHandler {
  public:
    virtual ~PointerDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
};

// A turn of the mouse wheel goes to the nearest node (the one under the mouse or a parent)
// with a wheel handler: the scroll views take it. `steps` is above 0 when the wheel turned
// away from the player, towards what lies above.
class PointerWheelHandler {
  public:
    virtual ~PointerWheelHandler() = default;
    virtual void onWheel(float steps) = 0;
    // Canvas pixels one step of the wheel scrolls a list.
    static constexpr float kPixelsPerStep = 160;
};

}  // namespace engine
