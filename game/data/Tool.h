#pragma once

#include <cstdint>
#include <string>

#include "game/data/ToolUseTiming.h"

namespace game {

// One hint tool; ID equals its row in the tool table.
struct Tool {
    int32_t ID = 0;
    std::string Name;
    std::string Intro;
    // Lowest player level at which a locked tool becomes unlockable.
    int32_t LevelLock = 0;
    int32_t Difficultty = 0;
    // Label telling the player when the tool can be used.
    std::string Timing;
    ToolUseTiming Timing_ENUM = ToolUseTiming::Note;
    int32_t UnlockPrice = 0;
    int32_t Price = 0;
    std::string Condition;
};

}  // namespace game
