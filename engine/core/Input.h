#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    // Cancel ends a press without a click and takes the pointer off whatever it hovered (the
    // app went to the background with a finger down); Leave only takes it off (the mouse left
    // the window).
    enum class Type { Down, Move, Up, Cancel, Leave };
    Type type = Type::Down;
    Vec2 position;  // reference-canvas pixels, origin bottom left
    int pointer = 0;

    // The mouse is pointer 0; fingers are numbered from 1 up.
    static constexpr int kMouse = 0;
    static bool isFinger(int pointer) { return pointer != kMouse; }
};

// One turn of the mouse wheel (or a two-finger swipe on a touchpad) over a point.
struct WheelEvent {
    Vec2 position;  // reference-canvas pixels, where the mouse is
    float dy = 0;   // steps; above 0 the wheel turned away from the player (towards what is above)
};

// The keys the game answers. Escape and Backspace are the back key as well.
enum class Key { Space, Return, Escape, Backspace, F11 };

// What the player did, gathered between frames by the platform or the test harness and read
// during the next frame. Everything queued is seen by exactly one frame.
class Input {
  public:
    void pressBack();
    void pressKey(Key key);
    void queuePointer(PointerEvent event);
    void queueWheel(WheelEvent event);
    void queueText(const std::string& text);
    // Ends every press and hover after what is queued so far, without a click (a cancel
    // stands for every pointer).
    void cancelPointers();
    // While shut (the app is in the background) what comes in is dropped: the player cannot
    // see what it would touch. What was queued before stays for the next frame.
    void shut(bool on) { shut_ = on; }

    // The back key this frame: pressBack, Escape or Backspace.
    bool backPressed() const;
    // Takes this frame's back press, so what runs later in the frame does not see it: an
    // advert shown over the game owns the back key, as it would on a phone.
    void consumeBack();
    bool keyPressed(Key key) const;
    // Takes this frame's presses of the key, so only one part of the game answers them.
    void consumeKey(Key key);
    const std::vector<PointerEvent>& pointerEvents() const { return pointersThisFrame_; }
    const std::vector<WheelEvent>& wheelEvents() const { return wheelsThisFrame_; }
    const std::string& textThisFrame() const { return textThisFrame_; }

    void beginFrame();
    // This frame's taps, turns of the wheel, keys and back press go unseen (the screen is
    // about to be replaced).
    void ignorePointersAndBack();

  private:
    bool shut_ = false;
    bool backQueued_ = false;
    bool backThisFrame_ = false;
    std::vector<Key> queuedKeys_;
    std::vector<Key> keysThisFrame_;
    std::vector<PointerEvent> queuedPointers_;
    std::vector<PointerEvent> pointersThisFrame_;
    std::vector<WheelEvent> queuedWheels_;
    std::vector<WheelEvent> wheelsThisFrame_;
    std::string queuedText_;
    std::string textThisFrame_;
};

}  // namespace engine
