/*
 * Fits a canvas into an output with one uniform scale and centring offsets, worked out once in the
 * constructor and shared by the mappings in both directions.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox::Letterbox(Vec2 canvas, Vec2 output) : canvas_(canvas) {
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0) {
        // Scale 0 marks a size that cannot be mapped; toCanvas tests for it before dividing.
        scale_ = 0;
        return;
    }
    scale_ = std::min(output.x / canvas.x, output.y / canvas.y);
    offset_ = {(output.x - canvas.x * scale_) * 0.5f, (output.y - canvas.y * scale_) * 0.5f};
}

Vec2 Letterbox::toCanvas(Vec2 outputPoint) const {
    if (scale_ <= 0)
        return {};
    return {(outputPoint.x - offset_.x) / scale_, canvas_.y - (outputPoint.y - offset_.y) / scale_};
}

Vec2 Letterbox::toOutput(Vec2 canvasPoint) const {
    return canvasToOutput().apply(canvasPoint);
}

Affine Letterbox::canvasToOutput() const {
    return Affine{scale_, 0, 0, -scale_, offset_.x, offset_.y + canvas_.y * scale_};
}

}  // namespace engine
