#pragma once

#include "engine/core/Component.h"

namespace game {

// Waits for the stage's conversation to start, then takes it to entry `entry` (of the
// conversation running, or of any conversation of the set that holds that id) and goes.
class EntryJump : public engine::Component {
    ENGINE_COMPONENT(EntryJump)

  public:
    int entry = 0;

  protected:
    void onUpdate(const engine::FrameTime& time) override;

  private:
    int framesWaited_ = 0;
};

}  // namespace game
