#pragma once

#include <functional>

namespace engine {

// What the front end does each display frame, and between two frames where the platform
// leaves the pacing to the game.
struct FrameSteps {
    // One frame; false ends the loop.
    std::function<bool()> frame;
    // Sleeps out the rest of a frame, or waits for input while the game is held.
    std::function<void()> rest;
};

// Drives the frames. On a desktop it is a loop of its own that returns when a frame ends it.
// In a browser the page paces the frames (one on each of its animation frames, none while it
// is hidden), so `rest` is never called there, and the call does not return: the page keeps
// running the frames, with everything the caller holds on its stack still alive.
void runFrames(const FrameSteps& steps);

}  // namespace engine
