#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class World;

// Describes what the world's interface shows into a draw list, back to front: canvases by
// sorting order, then children after their parents in child order; only active nodes; each
// colour's alpha multiplied by the canvas groups above it (fully transparent graphics are
// left out); each scroll view's pages between a clip push and pop of its viewport.
class DrawListBuilder {
  public:
    // Replaces the contents of `out`. The builder keeps its buffers from frame to frame.
    void build(const World& world, DrawList& out);
    DrawList build(const World& world);

    // The commands of one canvas layer, before the layers are put in order.
    struct Layer {
        int sortingOrder = 0;
        DrawList commands;
    };

  private:
    std::vector<Layer> layers_;  // the first `used_` are this frame's
    std::size_t used_ = 0;
    std::vector<std::size_t> order_;
};

}  // namespace engine
