#include "engine/sdl/FrameLoop.h"

#include <emscripten.h>

namespace engine {
namespace {

void runOneFrame(void* steps) {
    if (!static_cast<const FrameSteps*>(steps)->frame())
        emscripten_cancel_main_loop();
}

}  // namespace

void runFrames(const FrameSteps& steps) {
    // 0 frames a second: on the page's animation frames. The last argument keeps the caller's
    // stack as it is, never returning here.
    emscripten_set_main_loop_arg(runOneFrame, const_cast<FrameSteps*>(&steps), 0, 1);
}

}  // namespace engine
