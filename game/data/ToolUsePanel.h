#pragma once

#include <functional>

#include "game/data/GameTiming.h"

namespace game {

// The stage screen's tool-use panel as the tool bag sees it. The stage's popup controller
// implements it; the bag slots reach it by kind (world.findComponent<ToolUsePanel>()).
class ToolUsePanel {
  public:
    // What using the tool does, called with the tool's id and the bag slot.
    using UseAction = std::function<void(int toolId, int slot)>;

    virtual ~ToolUsePanel() = default;
    // Opens the panel for the tool in bag slot `slot` at the moment `now`; binds `useTool` to
    // the use button when the tool may be used now.
    virtual void GetTool(GameTiming now, int slot, UseAction useTool) = 0;
    // Closes the panel after a use.
    virtual void closeUseTool() = 0;
    // Adds experience points to the stage's count and stores the new value at once.
    virtual void addExperience(int points) = 0;
};

}  // namespace game
