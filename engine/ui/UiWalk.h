#pragma once

#include <tuple>
#include <utility>
#include <vector>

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

// A walk that asks about one point: it keeps the layers open and whether the point lies outside
// a clip around the node visited, and gives each visited node its place in drawing order.
class PointVisitor : public UiVisitor {
  public:
    // (sorting order, layer opened, node visited): a later place is drawn over an earlier one.
    using DrawingPlace = std::tuple<int, int, long>;

    explicit PointVisitor(Vec2 point) : point_(point) {}

    void beginLayer(int sortingOrder, int index) override {
        layers_.push_back({sortingOrder, index});
    }
    void endLayer() override { layers_.pop_back(); }
    void beginClip(const Node& node, const Affine& toWorld) override;
    void endClip() override;

  protected:
    Vec2 point() const { return point_; }
    bool outsideAClip() const { return outsideClip_ > 0; }
    // The place of the node being visited; called once a visit.
    DrawingPlace nextPlace() { return {layers_.back().first, layers_.back().second, ++visits_}; }

  private:
    Vec2 point_;
    std::vector<std::pair<int, int>> layers_;
    std::vector<bool> clips_;
    int outsideClip_ = 0;
    long visits_ = 0;
};

}  // namespace detail
}  // namespace engine
