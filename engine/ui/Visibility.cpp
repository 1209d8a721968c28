#include "engine/ui/Visibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

// Below this a transform leaves no area to draw in (a popup scaled to 0 while it opens).
constexpr float kFlatDeterminant = 1e-6f;

const Graphic* liveGraphic(const Node& node) {
    for (const Graphic* g : node.getComponents<Graphic>()) {
        if (g->isActiveAndEnabled())
            return g;
    }
    return nullptr;
}

const Selectable* widgetOf(const Node& node) {
    return node.getComponent<Selectable>();
}

// Its own pictures and texts are all switched off and nothing under it is active.
bool drawsNothing(const Node& node) {
    const auto graphics = node.getComponents<Graphic>();
    if (graphics.empty() || liveGraphic(node))
        return false;
    for (const auto& child : node.children()) {
        if (child->activeSelf())
            return false;
    }
    return true;
}

bool related(const Node& a, const Node& b) {
    return &a == &b || a.isDescendantOf(&b) || b.isDescendantOf(&a);
}

// Walks the interface in drawing order; after the target, remembers the last node whose
// graphic over the point catches taps or is drawn opaque, inside whatever clip it sits in.
class CoverFinder : public detail::PointVisitor {
  public:
    CoverFinder(const Node& target, Vec2 point) : PointVisitor(point), target_(target) {}

    const Node* cover() const { return cover_; }

    void visitNode(Node& node, const Affine& toWorld, const GroupState& group) override {
        const DrawingPlace key = nextPlace();
        if (&node == &target_) {
            targetKey_ = key;
            return;
        }
        if (!targetKey_ || key < *targetKey_ || outsideAClip() || related(node, target_))
            return;
        if (std::fabs(toWorld.determinant()) < kFlatDeterminant)
            return;
        const Vec2 local = toWorld.inverse().apply(point());
        if (!node.localRect().contains(local))
            return;
        for (const Graphic* g : node.getComponents<Graphic>()) {
            if (!g->isActiveAndEnabled())
                continue;
            const bool catches = group.blocksRaycasts && g->acceptsPointer(local);
            const bool opaque = g->alpha() * group.alpha >= kOpaqueAlpha;
            if ((catches || opaque) && (!cover_ || key > coverKey_)) {
                cover_ = &node;
                coverKey_ = key;
            }
        }
    }

  private:
    const Node& target_;
    std::optional<DrawingPlace> targetKey_;
    const Node* cover_ = nullptr;
    DrawingPlace coverKey_{};
};

}  // namespace

float effectiveAlpha(const Node& node) {
    float alpha = CanvasGroup::stateAt(node).alpha;
    if (const Graphic* own = liveGraphic(node))
        alpha *= std::clamp(own->alpha(), 0.0f, 1.0f);
    return alpha;
}

// The rectangle's corners where the node's transforms put them, against the canvas. Strict
// comparisons, so a panel slid exactly to the canvas edge counts as gone; a node of no size
// (a holder of other nodes) is on the canvas when its point is.
bool isOnCanvas(const Node& node) {
    const Rect box = node.localToWorld().bounds(node.localRect());
    const Vec2 canvas = node.world()->canvasSize();
    return box.x < canvas.x && box.x + box.width > 0 && box.y < canvas.y && box.y + box.height > 0;
}

Sight sightOf(const Node& node) {
    if (!node.activeInHierarchy())
        return Sight::Inactive;
    if (drawsNothing(node))
        return Sight::SwitchedOff;
    if (effectiveAlpha(node) <= kSeenAlpha)
        return Sight::Transparent;
    if (std::fabs(node.localToWorld().determinant()) < kFlatDeterminant)
        return Sight::Flattened;
    if (!isOnCanvas(node))
        return Sight::OffCanvas;
    return Sight::Seen;
}

Reach reachOf(const Node& node) {
    const Selectable* widget = widgetOf(node);
    if (!widget)
        return Reach::NoWidget;
    if (!widget->isActiveAndEnabled())
        return Reach::Inactive;
    if (!widget->interactable())
        return Reach::SwitchedOff;
    if (!CanvasGroup::stateAt(node).interactable)
        return Reach::BlockedByGroup;
    return Reach::Operable;
}

const Node* coverOver(const Node& node) {
    const World* world = node.world();
    if (!world || !node.activeInHierarchy())
        return nullptr;
    const Rect r = node.localRect();
    CoverFinder finder(node,
                       node.localToWorld().apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
    detail::walkUi(*world, finder);
    return finder.cover();
}

std::string describe(Sight sight, const Node& node) {
    switch (sight) {
        case Sight::Seen:
            return "visible";
        case Sight::Inactive:
            return "inactive";
        case Sight::SwitchedOff:
            return "its pictures and texts switched off";
        case Sight::Transparent: {
            char alpha[32];
            std::snprintf(alpha, sizeof alpha, "%.2f", static_cast<double>(effectiveAlpha(node)));
            return std::string("transparent (alpha ") + alpha + ")";
        }
        case Sight::Flattened:
            return "scaled to nothing";
        case Sight::OffCanvas:
            return "off the canvas";
    }
    return "?";
}

std::string describe(Reach reach) {
    switch (reach) {
        case Reach::Operable:
            return "interactable";
        case Reach::NoWidget:
            return "no button, toggle, text field or drop-down";
        case Reach::Inactive:
            return "inactive";
        case Reach::SwitchedOff:
            return "its own interactable switched off";
        case Reach::BlockedByGroup:
            return "a canvas group above it not interactable";
    }
    return "?";
}

}  // namespace engine
