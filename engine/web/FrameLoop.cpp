#include "engine/sdl/FrameLoop.h"

#include <emscripten.h>

// The frames run on the page's animation frames, and this call never returns: it unwinds to
// the page, leaving the caller's stack in place. The stack pointer is then kept below that
// stack for good, so neither the frames nor the page's input callbacks into the game write
// over what the caller holds there (the unwinding passes through the exception handlers of
// the callers, and those put the pointer back up).
EM_JS(void, casebookRunOnAnimationFrames, (int frame, int steps), {
    var below = stackSave();
    function keepBelow() {
        stackRestore(below);
    }
    function tick() {
        keepBelow();
        if (dynCall("ii", frame, [steps]))
            requestAnimationFrame(tick);
    }
    Promise.resolve().then(function() {
        keepBelow();
        requestAnimationFrame(tick);
    });
    throw "unwind";
});

namespace engine {
namespace {

int runOneFrame(void* steps) {
    return static_cast<const FrameSteps*>(steps)->frame() ? 1 : 0;
}

}  // namespace

void runFrames(const FrameSteps& steps) {
    casebookRunOnAnimationFrames(reinterpret_cast<int>(&runOneFrame),
                                 reinterpret_cast<int>(&steps));
}

}  // namespace engine
