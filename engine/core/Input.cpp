/*
 * Makes what was queued since the last call this frame's input, discarding the previous frame's.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::beginFrame() {
    backThisFrame_ = backQueued_;
    backQueued_ = false;
    pointersThisFrame_ = std::move(queuedPointers_);
    queuedPointers_.clear();
    textThisFrame_ = std::move(queuedText_);
    queuedText_.clear();
}

}  // namespace engine
