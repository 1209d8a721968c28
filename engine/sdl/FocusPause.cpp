/*
 * Stops world time and sound together and starts them again; paused_ makes a repeated call of
 * either kind do nothing.
 */
#include "engine/sdl/FocusPause.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void FocusPause::pause(World& world, AudioBackend& audio) {
    if (paused_)
        return;
    paused_ = true;
    savedScale_ = world.timeScale();
    world.setTimeScale(0);
    audio.setPaused(true);
    Log::info("the game holds while its window is away");
}

void FocusPause::resume(World& world, AudioBackend& audio) {
    if (!paused_)
        return;
    paused_ = false;
    // A scale other than 0 was set during the hold and stays. Otherwise the saved one returns,
    // even if that is 0.
    if (world.timeScale() == 0)
        world.setTimeScale(savedScale_);
    audio.setPaused(false);
    Log::info("the game goes on");
}

}  // namespace engine
