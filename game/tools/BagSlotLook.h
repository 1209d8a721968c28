#pragma once

#include "game/data/GameTiming.h"
#include "game/data/ToolBagStatus.h"

namespace game {

// How a tool-bag slot shows itself when it sets up, on the tool screen (the game timing is None
// there) or in a stage (any other timing).
struct BagSlotLook {
    bool lockMark = false;
    bool emptyMark = false;
    bool icon = false;
    // On the tool screen an equipped unit can be taken back out.
    bool cancelButton = false;
    // In a stage a tap on the icon opens the tool-use panel.
    bool opensUsePanel = false;

    friend bool operator==(const BagSlotLook&, const BagSlotLook&) = default;
};

BagSlotLook bagSlotLookFor(ToolBagStatus status, GameTiming now);

}  // namespace game
