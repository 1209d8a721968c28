#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 position;  // reference-canvas pixels, origin bottom left
    int pointer = 0;
};

// What the player did, gathered between frames by the platform or the test harness and read
// during the next frame. Everything queued is seen by exactly one frame.
class Input {
  public:
    void pressBack() { backQueued_ = true; }
    void queuePointer(PointerEvent event) { queuedPointers_.push_back(event); }
    void queueText(const std::string& text) { queuedText_ += text; }

    bool backPressed() const { return backThisFrame_; }
    // Takes this frame's back press, so what runs later in the frame does not see it: an
    // advert shown over the game owns the back key, as it would on a phone.
    void consumeBack() { backThisFrame_ = false; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointersThisFrame_; }
    const std::string& textThisFrame() const { return textThisFrame_; }

    void beginFrame();
    // This frame's taps and back press go unseen (the screen is about to be replaced).
    void ignorePointersAndBack() {
        pointersThisFrame_.clear();
        backThisFrame_ = false;
    }

  private:
    bool backQueued_ = false;
    bool backThisFrame_ = false;
    std::vector<PointerEvent> queuedPointers_;
    std::vector<PointerEvent> pointersThisFrame_;
    std::string queuedText_;
    std::string textThisFrame_;
};

}  // namespace engine
