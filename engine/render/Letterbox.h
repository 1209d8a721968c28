#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where the reference canvas lands in an output of another shape (a window, a phone screen):
// scaled to fit whole, centred, with bars on the sides left over. Output pixels have their
// origin at the top left with y down; canvas pixels at the bottom left with y up.
class Letterbox {
  public:
    Letterbox(Vec2 canvas, Vec2 output);

    float scale() const { return scale_; }
    // The canvas's top-left corner in output pixels.
    Vec2 offset() const { return offset_; }

    Vec2 toCanvas(Vec2 outputPoint) const;
    Vec2 toOutput(Vec2 canvasPoint) const;
    // The same mapping as toOutput, for composing with a node's transform.
    Affine canvasToOutput() const;

  private:
    Vec2 canvas_;
    float scale_ = 1;
    Vec2 offset_;
};

}  // namespace engine
