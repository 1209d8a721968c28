#pragma once

#include <cstdint>
#include <vector>

#include "tools/video_clip/ClipRecipe.h"

namespace clips {

// Draws the recipe's picture at `seconds` into the clip: width x height RGBA pixels, rows from
// the top, opaque. Shape edges are smoothed over one pixel.
void paintFrame(const ClipRecipe& recipe, float seconds, std::vector<std::uint8_t>& rgba);

// How far a shape has come at `seconds`, eased, from 0 to 1; negative while it is not shown.
float shapeProgress(const Shape& shape, float clipSeconds, float seconds);

}  // namespace clips
