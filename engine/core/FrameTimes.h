#pragma once

#include <functional>

namespace engine {

// Where one frame's time went, in milliseconds: stepping the world (input, components, a
// screen change), drawing it (the draw list built and drawn, a screen being readied in slices),
// presenting it (with any wait for the display), and the whole frame's work from its first
// event to its present; the sleep that paces frames without vsync is in none of them.
struct FrameTimes {
    double stepMs = 0;
    double drawMs = 0;
    double presentMs = 0;
    double totalMs = 0;
};

using FrameObserver = std::function<void(const FrameTimes&)>;

}  // namespace engine
