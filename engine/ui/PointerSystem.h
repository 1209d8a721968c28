#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class TextInput;

// Turns the frame's pointer events into enter/exit/down/up/click and drag hooks on the
// topmost target, and hands typed text to the focused text input. Runs in the input phase:
// world.system<PointerSystem>() (a canvas brings it along when it is first switched on).
//
// The mouse hovers; a finger only while it is down. One finger at a time: a finger that comes
// down while another is down is ignored until it lifts. A cancel (the app went to the
// background) ends every press without a click. The wheel goes to the wheel handler under the
// mouse. While a text field has the focus, Backspace erases in it and Return ends its edit
// (neither is then the back key or a step of the conversation).
//
// Hit-testing: a node is a target when a live component on it implementing PointerTarget
// (an image, or a text with raycastTarget) accepts the point in the node's own space.
// Later drawn is on top: canvas sorting order first, then document order. Inactive nodes
// are never hit; a canvas group that does not block raycasts lets the pointer through to
// what lies below; a pointer outside a scroll view's viewport does not reach its pages. A
// non-interactable canvas group leaves its widgets hittable; they just do not respond.
class PointerSystem : public FrameSystem {
  public:
    // A press that travels this far (world pixels) becomes a drag and is no longer a click.
    static constexpr float kDefaultDragThreshold = 24;

    explicit PointerSystem(World& world) : world_(world) {}

    std::vector<FramePhase> phases() const override { return {FramePhase::Input}; }
    void runPhase(FramePhase phase, const FrameTime& time) override;

    // The topmost target at a point in world space, or null.
    Node* hitTest(Vec2 point) const;
    // The centre of a node's rectangle in world space: where a tap on the node lands.
    static Vec2 centreOf(const Node& node);

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    TextInput* focusedInput() const { return focused_.get(); }
    // Moves the text focus (null: nobody); the input that loses it ends its edit.
    void setFocus(TextInput* input);

    // Handles one pointer event now (the frame calls this for each queued event).
    void dispatch(const PointerEvent& event, double time);

  private:
    struct PointerState {
        bool pressed = false;
        bool dragging = false;
        bool mayClick = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        double pressTime = 0;
        Handle<Node> pressTarget;
        Handle<Node> dragTarget;
        std::vector<Handle<Node>> hovered;  // top node first
    };

    void cancelAll(const PointerEventData& e);
    void leave(PointerState& state, const PointerEventData& e);
    // True when the event belongs to a second finger, which is ignored.
    bool ignoredFinger(const PointerEvent& event);
    void wheel(const WheelEvent& event);
    void typeInto(TextInput& input);
    void down(PointerState& state, PointerEventData& e);
    void move(PointerState& state, PointerEventData& e);
    void up(PointerState& state, PointerEventData& e);
    void updateHover(PointerState& state, const PointerEventData& e);
    void loseFocusUnlessOn(const Node* pressed);

    World& world_;
    std::unordered_map<int, PointerState> pointers_;
    std::vector<int> ignoredFingers_;
    float dragThreshold_ = kDefaultDragThreshold;
    Handle<TextInput> focused_;
};

}  // namespace engine
