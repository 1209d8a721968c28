/*
 * Walks the active node trees depth first, handing each node's transform and folded group state
 * down to its children and reporting layers, nodes and clips to a visitor. PointVisitor uses the
 * paired begin and end calls to know which clips around the current node miss its point.
 */
#include "engine/ui/UiWalk.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PagingScrollView.h"

namespace engine::detail {
namespace {

// Matched by declared type rather than dynamic_cast: the walk runs over every node every
// frame.
template <class T>
const T* liveComponent(const Node& node) {
    for (const auto& c : node.components()) {
        // Types are compared by address, so a component declaring its own type is passed over even
        // if its class derives from T.
        if (&c->type() == &T::Type() && c->isActiveAndEnabled())
            return static_cast<const T*>(c.get());
    }
    return nullptr;
}

class Walker {
  public:
    explicit Walker(UiVisitor& visitor) : visitor_(visitor) {}

    void walkTop(Node& top) { walk(top, top.localToWorld(), GroupState{}, false, true); }

  private:
    void walk(Node& node, const Affine& toWorld, const GroupState& inherited, bool insideCanvas,
              bool isTop) {
        const Canvas* canvas = liveComponent<Canvas>(node);
        const bool opensLayer = canvas ? canvas->startsLayer(insideCanvas) : isTop;
        if (opensLayer)
            visitor_.beginLayer(canvas ? canvas->sortingOrder() : 0, layers_++);
        const GroupState group = CanvasGroup::foldNode(node, inherited);
        visitor_.visitNode(node, toWorld, group);
        const bool clips = liveComponent<PagingScrollView>(node) != nullptr;
        // Begun after visitNode, so the scroll view's own node is not subject to its clip, only
        // what lies below it.
        if (clips)
            visitor_.beginClip(node, toWorld);
        for (const auto& child : node.children()) {
            if (child->activeInHierarchy())
                walk(*child, toWorld * child->localToParent(), group, insideCanvas || canvas,
                     false);
        }
        if (clips)
            visitor_.endClip();
        if (opensLayer)
            visitor_.endLayer();
    }

    UiVisitor& visitor_;
    int layers_ = 0;
};

}  // namespace

void walkUi(const World& world, UiVisitor& visitor) {
    Walker walker(visitor);
    for (Node* top : world.roots()) {
        if (top->activeInHierarchy())
            walker.walkTop(*top);
    }
}

void PointVisitor::beginClip(const Node& node, const Affine& toWorld) {
    const bool inside = node.localRect().contains(toWorld.inverse().apply(point_));
    // Each answer is kept so endClip can undo exactly what was counted: inside an outer clip but
    // outside an inner one, the count goes 0, 1, then back to 0.
    clips_.push_back(inside);
    outsideClip_ += inside ? 0 : 1;
}

void PointVisitor::endClip() {
    outsideClip_ -= clips_.back() ? 0 : 1;
    clips_.pop_back();
}

}  // namespace engine::detail
