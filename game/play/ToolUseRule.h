#pragma once

#include <functional>

#include "game/data/GameTiming.h"
#include "game/data/ToolUseTiming.h"

namespace game {

// Whether the tool-use panel lets a tool be used at this moment.
enum class ToolUseVerdict {
    Usable,
    NotUsable,
    // At no moment of play (GameTiming None or unknown) the use button is left as it was.
    LeaveAsItWas,
};

// While talking no tool is usable; otherwise a tool is usable at its own moment, and the note
// tool only while the current question has not had its hint (`noteHintShown` is asked only
// then).
ToolUseVerdict decideToolUse(GameTiming now, ToolUseTiming toolTiming,
                             const std::function<bool()>& noteHintShown);

}  // namespace game
