#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct MeshVertex {
    Vec2 position;  // in the image's local space
    Vec2 uv;        // texture coordinates, v = 0 at the picture's top
};

struct ImageMesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // triangles
    // One rectangle in local space: lower-left, lower-right, upper-right, upper-left.
    bool rectangle = false;
};

// The triangles that show an image in its local space: the picture fitted to its rectangle
// (keeping its aspect when asked; `pictureSize` 0 when unknown) and cut down to its fill
// amount. Fill origins: horizontal 0 = left, 1 = right; vertical 0 = bottom, 1 = top;
// radial ones count clockwise from the top — Radial360 starts at the top (0), right (1),
// bottom (2) or left (3) edge; Radial180 turns about the middle of that edge; Radial90
// about the top-left (0), top-right (1), bottom-right (2) or bottom-left (3) corner.
ImageMesh imageMesh(const DrawImage& image, Vec2 pictureSize);

}  // namespace engine
