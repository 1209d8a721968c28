/*
 * Buffers player input in two sets: the queue calls append to one, and beginFrame moves it into
 * the this-frame set that the queries read. Input arriving during a frame therefore waits for the
 * next beginFrame. The consume and ignore calls edit only the this-frame set, so what is already
 * queued survives them.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::pressBack() {
    if (!shut_)
        backQueued_ = true;
}

void Input::pressKey(Key key) {
    if (!shut_)
        queuedKeys_.push_back(key);
}

void Input::queuePointer(PointerEvent event) {
    if (!shut_)
        queuedPointers_.push_back(event);
}

void Input::queueWheel(WheelEvent event) {
    if (!shut_)
        queuedWheels_.push_back(event);
}

void Input::queueText(const std::string& text) {
    if (!shut_)
        queuedText_ += text;
}

// Two cancels in a row end nothing more than one.
void Input::cancelPointers() {
    // Not held back by shut_, so a press queued before shutting can still be ended.
    if (queuedPointers_.empty() || queuedPointers_.back().type != PointerEvent::Type::Cancel)
        queuedPointers_.push_back(
            PointerEvent{PointerEvent::Type::Cancel, {}, PointerEvent::kMouse});
}

bool Input::keyPressed(Key key) const {
    return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

void Input::consumeKey(Key key) {
    std::erase(keysThisFrame_, key);
}

bool Input::backPressed() const {
    return backThisFrame_ || keyPressed(Key::Escape) || keyPressed(Key::Backspace);
}

void Input::consumeBack() {
    // All three sources must go, or backPressed would stay true.
    backThisFrame_ = false;
    consumeKey(Key::Escape);
    consumeKey(Key::Backspace);
}

void Input::beginFrame() {
    // Moving replaces what the last frame left unread. A moved-from container has unspecified
    // contents, so each queue is cleared before reuse.
    keysThisFrame_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    backThisFrame_ = backQueued_;
    backQueued_ = false;
    pointersThisFrame_ = std::move(queuedPointers_);
    queuedPointers_.clear();
    wheelsThisFrame_ = std::move(queuedWheels_);
    queuedWheels_.clear();
    textThisFrame_ = std::move(queuedText_);
    queuedText_.clear();
}

// A cancel stays: a press the frame would drop must still end.
void Input::ignorePointersAndBack() {
    std::erase_if(pointersThisFrame_,
                  [](const PointerEvent& e) { return e.type != PointerEvent::Type::Cancel; });
    wheelsThisFrame_.clear();
    keysThisFrame_.clear();
    backThisFrame_ = false;
}

}  // namespace engine
