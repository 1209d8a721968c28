#include "engine/sdl/FocusPause.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void FocusPause::pause() {
    if (paused_)
        return;
    paused_ = true;
    savedScale_ = world_.timeScale();
    world_.setTimeScale(0);
    audio_.setPaused(true);
    Log::info("the game holds while its window is away");
}

void FocusPause::resume() {
    if (!paused_)
        return;
    paused_ = false;
    if (world_.timeScale() == 0)
        world_.setTimeScale(savedScale_);
    audio_.setPaused(false);
    Log::info("the game goes on");
}

}  // namespace engine
