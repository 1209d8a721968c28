#pragma once

#include "engine/core/Math.h"

namespace engine {

// A component that can catch the pointer. Images and texts with raycastTarget are targets;
// a game component may be one too (an invisible hit area).
class PointerTarget {
  public:
    virtual ~PointerTarget() = default;
    // Whether a pointer at this point of the node's own space lands on the node.
    virtual bool acceptsPointer(Vec2 localPoint) const = 0;
};

}  // namespace engine
