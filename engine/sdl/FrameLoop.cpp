/*
 * Repeats a frame and its rest; the frame returning false gets no rest.
 */
#include "engine/sdl/FrameLoop.h"

namespace engine {

void runFrames(const FrameSteps& steps) {
    while (steps.frame())
        steps.rest();
}

}  // namespace engine
