#pragma once

#include <optional>
#include <string>

#include "dialogue/DialogueState.h"
#include "engine/core/Component.h"

namespace game {

// Waits for the stage's conversation to start (and the stage to settle: its save slot read),
// then takes it to entry `entry` of conversation `title` (the running one when empty), with
// the conversation values of `values` when given, and goes.
class EntryJump : public engine::Component {
    ENGINE_COMPONENT(EntryJump)

  public:
    int entry = 0;
    std::string title;
    // What the conversation knew where the player left it (a screen reloaded under them).
    std::optional<dialogue::DialogueState> values;

  protected:
    void onUpdate(const engine::FrameTime& time) override;

  private:
    int framesWaited_ = 0;
};

}  // namespace game
