/*
 * Gives interface tests a world, builders for canvases and boxes, and helpers that queue pointer
 * events and step frames. Events wait in the world's input until a frame runs, so a test queues,
 * steps and then checks. A recorder component can be put on nodes to write the pointer hooks they
 * receive into one shared list.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerSystem.h"

namespace engine::test {

// The fixed step of every frame() call, so 60 frames make one second of world time.
inline constexpr float kDt = 1.0f / 60.0f;

// Writes every pointer hook it receives as "<node> <hook>", so tests read the order.
class PointerRecorder : public Component,
                        public PointerHoverHandler,
                        public PointerPressHandler,
                        public PointerDragHandler {
    ENGINE_COMPONENT(PointerRecorder)
  public:
    // Not owned, and it must outlive the recorder. While it is null, hooks are received but not
    // noted.
    std::vector<std::string>* journal = nullptr;

    void onPointerEnter(const PointerEventData&) override { note("enter"); }
    void onPointerExit(const PointerEventData&) override { note("exit"); }
    void onPointerDown(const PointerEventData&) override { note("down"); }
    void onPointerUp(const PointerEventData&) override { note("up"); }
    void onPointerClick(const PointerEventData&) override { note("click"); }
    void onBeginDrag(const PointerEventData&) override { note("beginDrag"); }
    void onEndDrag(const PointerEventData&) override { note("endDrag"); }

  private:
    void note(const char* hook) {
        if (journal)
            journal->push_back(node()->name() + " " + hook);
    }
};

// The class body declares this only through ENGINE_COMPONENT. It is inline because several test
// files include this header, and the static is built once, on the first call.
inline const ComponentType& PointerRecorder::Type() {
    static const ComponentType type = describe<PointerRecorder>("PointerRecorder");
    return type;
}

// A world with a pointer system and helpers to build interface nodes in code and tap them.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        // The log is static and outlives a single test, so it is cleared for tests that count its
        // lines to start from zero.
        Log::setStderrEnabled(false);
        Log::clear();
        world.system<PointerSystem>();
    }

    PointerSystem& pointers() { return world.system<PointerSystem>(); }

    Node* canvas(const std::string& name, int sortingOrder = 0) {
        Node* n = world.createNode(name);
        n->addComponent<Canvas>()->setSortingOrder(sortingOrder);
        return n;
    }

    // A child centred at `position` from its parent's centre, with an image that catches the
    // pointer.
    Node* box(Node* parent, const std::string& name, Vec2 position = {}, Vec2 size = {200, 100}) {
        Node* n = parent->addChild(name);
        n->setAnchoredPosition(position);
        n->setSize(size);
        n->addComponent<Image>();
        return n;
    }

    void frame() { world.step(kDt); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    // These three only queue an event for the same pointer. Nothing reacts until a frame is
    // stepped.
    void press(Vec2 at) { world.input().queuePointer({PointerEvent::Type::Down, at, 0}); }
    void moveTo(Vec2 at) { world.input().queuePointer({PointerEvent::Type::Move, at, 0}); }
    void release(Vec2 at) { world.input().queuePointer({PointerEvent::Type::Up, at, 0}); }

    // Press and release are queued together and handled in one step, with no move between them, so
    // the tap cannot turn into a drag.
    void tap(Vec2 at) {
        press(at);
        release(at);
        frame();
    }
    // The centre is worked out at the time of the call, so a node has to be in its final place
    // before it is tapped.
    void tap(const Node* node) { tap(PointerSystem::centreOf(*node)); }

    World world;
};

}  // namespace engine::test
