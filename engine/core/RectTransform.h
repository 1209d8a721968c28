#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where a node sits inside its parent's rectangle. Units are reference-canvas pixels, y up.
// With both anchors at one point the node's size is sizeDelta; with stretched anchors it is
// the anchored share of the parent's size plus sizeDelta.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};  // pivot relative to the anchor reference point
    float positionZ = 0;
    Vec2 sizeDelta{100, 100};
    Vec3 localRotation{};  // Euler angles in degrees, applied z, then x, then y
    Vec3 localScale{1, 1, 1};
};

}  // namespace engine
