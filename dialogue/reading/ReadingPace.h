#pragma once

#include <vector>

#include "engine/core/World.h"

namespace dialogue {

// How the player likes conversations to go, from the settings.
struct ReadingChoices {
    float textSpeed = 1;  // scales every typewriter's own speed
    bool autoAdvance = false;
    float autoAdvanceSpeed = 1;  // divides the wait after a finished line
    bool skipReadLines = false;
};

// The world's reading choices, which typewriters and subtitle panels look at every frame, so
// a change reaches every line on screen at once: world.system<ReadingPace>().
class ReadingPace : public engine::FrameSystem {
  public:
    explicit ReadingPace(engine::World&) {}

    std::vector<engine::FramePhase> phases() const override { return {}; }
    void runPhase(engine::FramePhase, const engine::FrameTime&) override {}

    const ReadingChoices& choices() const { return choices_; }
    void setChoices(const ReadingChoices& choices) { choices_ = choices; }

    // The choices of a world that has none set: the defaults.
    static ReadingChoices of(const engine::World& world);

  private:
    ReadingChoices choices_;
};

}  // namespace dialogue
