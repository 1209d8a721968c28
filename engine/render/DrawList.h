#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace engine {

// What one frame shows, in drawing order (back to front), independent of any backend. The
// interface components describe themselves into it; a renderer (SDL, or none) draws it.
// Coordinates: world space = reference-canvas pixels, origin bottom left, y up.

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct DrawImage {
    std::string picture;  // content path without extension ("Evidence/E_ch1_5_A"); empty = plain colour
    Affine toWorld;       // the node's local space to world space
    Rect rect;            // in the node's local space
    Color color;          // tint, alpha already multiplied by the canvas groups above
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1; 1 draws the whole picture
    int fillOrigin = 0;    // where the fill starts: 0 = left/bottom/top for radial (clockwise)
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Pixels made at run time (a video frame), drawn instead of `picture` when set.
    std::shared_ptr<const PixelImage> pixels;
};

struct DrawText {
    std::string text;  // UTF-8; with rich = true it may hold <b>, <i>, <color=#rrggbb>, <size=N>
    bool rich = false;
    Affine toWorld;
    Rect rect;  // the box to lay the text out in, in local space
    Color color;
    float fontSize = 40;
    bool bestFit = false;
    float minFontSize = 10;
    float maxFontSize = 40;
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
};

// Clip everything until the matching pop to a rectangle (the paging scroll view's viewport).
struct DrawClipPush {
    Affine toWorld;
    Rect rect;
};
struct DrawClipPop {};

struct DrawCommand {
    enum class Kind { Image, Text, ClipPush, ClipPop };
    Kind kind = Kind::Image;
    DrawImage image;
    DrawText text;
    DrawClipPush clip;
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine
