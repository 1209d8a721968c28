#pragma once

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Node;
class World;

namespace detail {

// Visits the active interface in drawing order, which is also the order the pointer sees it
// in (last = on top). The tree is walked depth first, parents before children; each canvas
// that takes its own place in the order (a top canvas, or a nested one with overrideSorting)
// opens a layer, and a top node outside every canvas opens a layer of order 0. Layers are
// drawn by sorting order, and in the order they were opened when their sorting orders tie.
class UiVisitor {
  public:
    virtual ~UiVisitor() = default;
    // `index` counts the layers opened so far in this walk.
    virtual void beginLayer(int sortingOrder, int index) = 0;
    virtual void endLayer() = 0;
    // `group` is what the canvas groups on the node and above it add up to.
    virtual void visitNode(Node& node, const Affine& toWorld, const GroupState& group) = 0;
    // Around the children of a node that clips them to its rectangle.
    virtual void beginClip(const Node& node, const Affine& toWorld) = 0;
    virtual void endClip() = 0;
};

void walkUi(const World& world, UiVisitor& visitor);

}  // namespace detail
}  // namespace engine
