#include "engine/sdl/FrameLoop.h"

#include <emscripten.h>

// The frames run on the page's animation frames, and this call never returns: it unwinds to
// the page, leaving the caller's stack in place. The stack pointer is then kept below that
// stack for good, so neither the frames nor the page's input callbacks into the game write
// over what the caller holds there (the unwinding passes through the exception handlers of
// the callers, and those put the pointer back up). The page keeps how long each frame took
// and when the first one ended, for its tests and benchmarks (tools/web/test).
EM_JS(void, casebookRunOnAnimationFrames, (int frame, int steps), {
    var below = stackSave();
    function keepBelow() {
        stackRestore(below);
    }
    Module.casebookFrameTimes = [];
    function tick() {
        keepBelow();
        var start = performance.now();
        var more = dynCall("ii", frame, [steps]);
        var end = performance.now();
        if (!Module.casebookFirstFrameAt)
            Module.casebookFirstFrameAt = end;
        Module.casebookFrameTimes.push(end - start);
        if (Module.casebookFrameTimes.length > 2000)
            Module.casebookFrameTimes.shift();
        if (more)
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
