#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace clips {

enum class ShapeKind { Circle, Ring, Box, Star };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// A value that moves from `from` to `to` over a shape's time; a still value has both equal.
template <class T>
struct Track {
    T from{};
    T to{};
};

// One shape of a clip. Positions are pixels from the top left of the picture.
struct Shape {
    ShapeKind kind = ShapeKind::Circle;
    engine::Color color{1, 1, 1, 1};
    float start = 0;  // seconds into the clip the shape appears
    float end = 0;    // seconds it goes; 0: at the end of the clip
    Ease ease = Ease::Linear;
    int cycles = 0;  // above 0: goes there and back this many times, for twinkles and pulses
    Track<engine::Vec2> at;                        // centre
    Track<float> radius{20, 20};                   // circle, ring and star
    Track<engine::Vec2> size{{40, 40}, {40, 40}};  // box
    Track<float> rotation;                         // degrees, clockwise; box and star
    Track<float> alpha{1, 1};
    float thickness = 8;  // ring
    float corner = 0;     // box corner radius
};

// A short animated clip drawn from shapes over a vertical gradient: the house adverts.
struct ClipRecipe {
    int width = 360;
    int height = 780;
    int fps = 24;
    float seconds = 5;
    engine::Color top{0, 0, 0, 1};
    engine::Color bottom{0, 0, 0, 1};
    std::vector<Shape> shapes;

    int frameCount() const;
};

// Reads a recipe file (content/video/NAME.yaml); every problem goes to `errors` as
// "file:line: message" and the result is false.
bool loadClipRecipe(const std::string& path, ClipRecipe& out, std::vector<std::string>& errors);
// The same for a recipe's text; `name` stands for the file in the messages.
bool parseClipRecipe(std::string_view text, const std::string& name, ClipRecipe& out,
                     std::vector<std::string>& errors);

}  // namespace clips
