/*
 * Turns each frame's raw pointer, wheel and key input into hook calls on interface nodes.
 * dispatch() hit-tests an event and passes it to down(), move(), up() or leave(), which share one
 * PointerState per pointer holding its press, drag and hover. The press and drag targets are
 * chosen at the down and kept as handles until the release, so later events of that press go to
 * them whatever lies under the pointer. Hover instead follows the hit node. Focus for typing is a
 * separate handle, which a press elsewhere clears.
 */
#include "engine/ui/PointerSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Node.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

// Finds the topmost target under one point while the interface is walked in drawing order.
class HitFinder : public detail::PointVisitor {
  public:
    explicit HitFinder(Vec2 point) : PointVisitor(point) {}

    Node* best() const { return best_; }

    void visitNode(Node& node, const Affine& toWorld, const GroupState& group) override {
        // The place is taken for every visited node before a test can return, so the order does
        // not depend on which nodes can be hit.
        const DrawingPlace key = nextPlace();
        if (!group.blocksRaycasts || outsideAClip() || !lands(node, toWorld))
            return;
        if (!best_ || key > bestKey_) {
            best_ = &node;
            bestKey_ = key;
        }
    }

  private:
    bool lands(const Node& node, const Affine& toWorld) const {
        // A node scaled to nothing has no inverse map, so it cannot be hit. Otherwise the point is
        // tested in the node's own space, and one live accepting component is enough.
        if (std::fabs(toWorld.determinant()) < 1e-9f)
            return false;
        const Vec2 local = toWorld.inverse().apply(point());
        for (const auto& c : node.components()) {
            const auto* target = dynamic_cast<const PointerTarget*>(c.get());
            if (target && c->isActiveAndEnabled() && target->acceptsPointer(local))
                return true;
        }
        return false;
    }

    Node* best_ = nullptr;
    DrawingPlace bestKey_{};
};

template <class H>
bool hasLiveHandler(const Node& node) {
    // Handlers are not components by type, so the dynamic_cast goes across from the component to
    // its other base.
    return std::any_of(node.components().begin(), node.components().end(), [](const auto& c) {
        return c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr;
    });
}

// The hit node or its nearest parent with a live handler of kind H.
template <class H>
Node* handlerNode(Node* from) {
    // The search goes up the parents only. A hit node without a handler in its chain therefore
    // still blocks the nodes drawn beneath it.
    for (Node* n = from; n; n = n->parent()) {
        if (hasLiveHandler<H>(*n))
            return n;
    }
    return nullptr;
}

// Calls `hook` on each live handler of kind H on the node. Hooks may add, remove or switch
// off components, so each one is checked again just before its call.
template <class H, class F>
void send(Node* node, F&& hook) {
    if (!node)
        return;
    // Handlers are collected even while switched off and tested only at their turn, so one that an
    // earlier hook switches on is still called, and one it switches off is not.
    std::vector<Handle<Component>> targets;
    for (const auto& c : node->components()) {
        if (dynamic_cast<H*>(c.get()))
            targets.emplace_back(c.get());
    }
    for (auto& target : targets) {
        if (Component* c = target.get(); c && c->isActiveAndEnabled())
            hook(*dynamic_cast<H*>(c));
    }
}

float distance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

Node* PointerSystem::hitTest(Vec2 point) const {
    HitFinder finder(point);
    detail::walkUi(world_, finder);
    return finder.best();
}

Vec2 PointerSystem::centreOf(const Node& node) {
    const Rect r = node.localRect();
    return node.localToWorld().apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

void PointerSystem::runPhase(FramePhase, const FrameTime& time) {
    // Pointers come first, so a press that takes focus from an input also keeps this frame's text
    // from it.
    for (const PointerEvent& event : world_.input().pointerEvents())
        dispatch(event, time.unscaledTime);
    for (const WheelEvent& event : world_.input().wheelEvents())
        wheel(event);
    if (TextInput* input = focused_.get(); input && input->isActiveAndEnabled())
        typeInto(*input);
}

void PointerSystem::typeInto(TextInput& input) {
    Input& keys = world_.input();
    std::string typed = keys.textThisFrame();
    if (keys.keyPressed(Key::Backspace))
        typed += '\b';
    if (keys.keyPressed(Key::Return))
        typed += '\n';
    // Both keys are consumed only after they have been read above, and even when they were not
    // pressed. Backspace and Return follow the frame's text in the string, whatever the order of
    // typing.
    keys.consumeKey(Key::Backspace);
    keys.consumeKey(Key::Return);
    if (!typed.empty())
        input.receiveText(typed);
}

void PointerSystem::wheel(const WheelEvent& event) {
    for (Node* n = hitTest(event.position); n; n = n->parent()) {
        // The nearest live handler takes the turn alone; parents further up do not get it, even if
        // that handler has nothing left to scroll.
        if (hasLiveHandler<PointerWheelHandler>(*n)) {
            send<PointerWheelHandler>(n, [&](PointerWheelHandler& h) { h.onWheel(event.dy); });
            return;
        }
    }
}

void PointerSystem::setFocus(TextInput* input) {
    TextInput* old = focused_.get();
    if (old == input)
        return;
    // The new focus is stored before the old input is told, so focusLost() already runs with the
    // focus moved on. A null input clears the focus.
    focused_ = Handle<TextInput>(input);
    if (old)
        old->focusLost();
}

void PointerSystem::loseFocusUnlessOn(const Node* pressed) {
    // The comparison is with the node that takes the press, not the one that was hit. Pressing a
    // child whose nearest press handler is the input's node keeps the focus; pressing where
    // nothing handles it loses the focus.
    const TextInput* input = focused_.get();
    if (input && input->node() != pressed)
        setFocus(nullptr);
}

bool PointerSystem::ignoredFinger(const PointerEvent& event) {
    if (!PointerEvent::isFinger(event.pointer))
        return false;
    // Once ignored, a finger stays so until its own up, which is swallowed too. If finger 2 lands
    // while finger 1 is pressed, its moves are still dropped after finger 1 lifts, and only its
    // next down can count.
    const auto ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), event.pointer);
    if (ignored != ignoredFingers_.end()) {
        if (event.type == PointerEvent::Type::Up)
            ignoredFingers_.erase(ignored);
        return true;
    }
    if (event.type != PointerEvent::Type::Down)
        return false;
    const bool anotherDown =
        std::any_of(pointers_.begin(), pointers_.end(), [&](const auto& entry) {
            // A repeated down of the same finger is not counted as another finger, so it reaches
            // down(), which finishes the old press.
            return entry.first != event.pointer && PointerEvent::isFinger(entry.first) &&
                   entry.second.pressed;
        });
    if (anotherDown)
        ignoredFingers_.push_back(event.pointer);
    return anotherDown;
}

void PointerSystem::dispatch(const PointerEvent& event, double time) {
    if (event.type == PointerEvent::Type::Cancel) {
        PointerEventData e;
        e.time = time;
        cancelAll(e);
        return;
    }
    if (ignoredFinger(event))
        return;
    PointerState& state = pointers_[event.pointer];
    PointerEventData e;
    e.pointer = event.pointer;
    e.position = event.position;
    e.delta = event.position - state.lastPosition;
    e.time = time;
    e.hit = hitTest(event.position);
    switch (event.type) {
        case PointerEvent::Type::Down:
            down(state, e);
            break;
        case PointerEvent::Type::Move:
            move(state, e);
            break;
        case PointerEvent::Type::Up:
            up(state, e);
            // A finger that lifts hovers over nothing.
            if (PointerEvent::isFinger(event.pointer))
                leave(state, e);
            break;
        case PointerEvent::Type::Leave:
            leave(state, e);
            break;
        case PointerEvent::Type::Cancel:
            break;
    }
    // This is stored last, because the delta above and the lost release in down() need the
    // position of the previous event.
    state.lastPosition = event.position;
}

void PointerSystem::leave(PointerState& state, const PointerEventData& e) {
    PointerEventData nowhere = e;
    // With no hit node the new hover chain is empty, so the nodes hovered before get their exit.
    // The press itself is not ended here.
    nowhere.hit = nullptr;
    updateHover(state, nowhere);
}

// Every press ends where its pointer last was, with its drag ended and no click.
void PointerSystem::cancelAll(const PointerEventData& e) {
    ignoredFingers_.clear();
    for (auto& [pointer, state] : pointers_) {
        PointerEventData release = e;
        release.pointer = pointer;
        release.position = state.lastPosition;
        release.delta = {};
        release.pressPosition = state.pressPosition;
        release.pressTime = state.pressTime;
        // The flags are cleared before the hooks run. The drag ends before the up, as in up(), and
        // the hover is left afterwards whether or not the pointer was pressed.
        if (state.pressed) {
            state.pressed = false;
            if (state.dragging) {
                state.dragging = false;
                send<PointerDragHandler>(state.dragTarget.get(),
                                         [&](PointerDragHandler& h) { h.onEndDrag(release); });
            }
            send<PointerPressHandler>(state.pressTarget.get(),
                                      [&](PointerPressHandler& h) { h.onPointerUp(release); });
            state.pressTarget.reset();
            state.dragTarget.reset();
        }
        leave(state, release);
    }
}

void PointerSystem::down(PointerState& state, PointerEventData& e) {
    if (state.pressed) {
        // A second down without an up (a lost release): finish the old press first.
        PointerEventData release = e;
        release.position = state.lastPosition;
        release.hit = nullptr;
        // Together with the null hit, this rules out a click for a release that was never
        // reported; the old targets still get their end of drag and up.
        state.mayClick = false;
        up(state, release);
    }
    updateHover(state, e);
    state.pressed = true;
    state.dragging = false;
    state.mayClick = true;
    state.pressPosition = e.position;
    state.pressTime = e.time;
    e.pressPosition = e.position;
    e.pressTime = e.time;
    Node* pressNode = handlerNode<PointerPressHandler>(e.hit);
    state.pressTarget = Handle<Node>(pressNode);
    // The two targets may be different nodes: a press on a button inside a scroll view goes to the
    // button, while the drag goes to the view.
    state.dragTarget = Handle<Node>(handlerNode<PointerDragHandler>(e.hit));
    // The old input loses focus before the down hook runs, so a hook that takes the focus is not
    // undone by this call.
    loseFocusUnlessOn(pressNode);
    send<PointerPressHandler>(pressNode, [&](PointerPressHandler& h) { h.onPointerDown(e); });
}

void PointerSystem::move(PointerState& state, PointerEventData& e) {
    if (!state.pressed) {
        // Only the mouse hovers without a press.
        if (!PointerEvent::isFinger(e.pointer))
            updateHover(state, e);
        return;
    }
    updateHover(state, e);
    e.pressPosition = state.pressPosition;
    e.pressTime = state.pressTime;
    // With a threshold of 10, a pointer 6 across and 8 down from the press has travelled exactly
    // 10 and counts as dragging. The click is lost even when no node takes the drag, and coming
    // back does not restore it.
    if (!state.dragging && distance(e.position, state.pressPosition) >= dragThreshold_) {
        state.mayClick = false;
        if (Node* target = state.dragTarget.get()) {
            state.dragging = true;
            send<PointerDragHandler>(target, [&](PointerDragHandler& h) { h.onBeginDrag(e); });
        }
    }
    // The event that starts a drag also gives the first onDrag(), right after onBeginDrag() and
    // with the same data.
    if (state.dragging)
        send<PointerDragHandler>(state.dragTarget.get(),
                                 [&](PointerDragHandler& h) { h.onDrag(e); });
}

void PointerSystem::up(PointerState& state, PointerEventData& e) {
    if (!state.pressed) {
        if (!PointerEvent::isFinger(e.pointer))
            updateHover(state, e);
        return;
    }
    // The release may come without moves before it; it still counts as travel.
    move(state, e);
    // The order from here is end of drag, up, then click.
    state.pressed = false;
    if (state.dragging) {
        state.dragging = false;
        send<PointerDragHandler>(state.dragTarget.get(),
                                 [&](PointerDragHandler& h) { h.onEndDrag(e); });
    }
    Node* pressNode = state.pressTarget.get();
    send<PointerPressHandler>(pressNode, [&](PointerPressHandler& h) { h.onPointerUp(e); });
    // Targets are compared by their press handler, not by the hit node, so pressing a button's
    // label and releasing on its icon still clicks the button.
    const bool sameTarget = pressNode && handlerNode<PointerPressHandler>(e.hit) == pressNode;
    if (state.mayClick && sameTarget)
        send<PointerPressHandler>(pressNode, [&](PointerPressHandler& h) { h.onPointerClick(e); });
    state.pressTarget.reset();
    state.dragTarget.reset();
}

// The pointer is over the hit node and all its parents; those it left get exit (innermost
// first), those it came onto get enter (outermost first).
void PointerSystem::updateHover(PointerState& state, const PointerEventData& e) {
    std::vector<Node*> now;
    for (Node* n = e.hit; n; n = n->parent())
        now.insert(now.begin(), n);
    const std::vector<Handle<Node>> before = state.hovered;
    // The new chain is stored before the hooks run, and the old one is kept as a copy to compare
    // with. Going from an icon to a label in the same row, only the icon gets exit and only the
    // label gets enter; the row and its parents stay in both chains. A node destroyed meanwhile
    // gives null in the old chain and is skipped.
    state.hovered.assign(now.begin(), now.end());
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        Node* n = it->get();
        if (n && std::find(now.begin(), now.end(), n) == now.end())
            send<PointerHoverHandler>(n, [&](PointerHoverHandler& h) { h.onPointerExit(e); });
    }
    for (Node* n : now) {
        const bool wasThere = std::any_of(before.begin(), before.end(),
                                          [n](const Handle<Node>& h) { return h.get() == n; });
        if (!wasThere)
            send<PointerHoverHandler>(n, [&](PointerHoverHandler& h) { h.onPointerEnter(e); });
    }
}

}  // namespace engine
