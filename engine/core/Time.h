#pragma once

#include <cstdint>

namespace engine {

// The time of one frame. It is handed in by whoever drives the frames (the main loop, the
// headless harness); nothing in the engine reads a clock.
struct FrameTime {
    float dt = 0;          // scaled by timeScale
    float unscaledDt = 0;  // for interface that must move while the game is paused
    float timeScale = 1;
    double time = 0;  // scaled seconds since the world started
    double unscaledTime = 0;
    std::uint64_t frame = 0;  // frames stepped so far, counting this one from 1
};

}  // namespace engine
