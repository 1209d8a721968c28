#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class World;

// Describes what the world's interface shows into a draw list, back to front: canvases by
// sorting order, then children after their parents in child order; only active nodes; each
// colour's alpha multiplied by the canvas groups above it (fully transparent graphics are
// left out); each scroll view's pages between a clip push and pop of its viewport.
class DrawListBuilder {
  public:
    // Replaces the contents of `out`.
    void build(const World& world, DrawList& out) const;
    DrawList build(const World& world) const;
};

}  // namespace engine
