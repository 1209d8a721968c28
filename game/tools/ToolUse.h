#pragma once

#include "engine/core/Handle.h"
#include "game/data/ToolUsePanel.h"
#include "game/data/ToolUseTiming.h"

namespace game {

class ToolBagItem;

// The three use actions of the stage's tool-use panel. Each applies its tool's effect through
// the part of the stage that runs that moment (found by kind), then consumes the tool: the
// panel closes, the slot shows empty and no longer opens the panel, the slot is stored empty,
// 5 experience points are added and "+5" shows. When the part that applies the effect is not
// on the screen, that is logged and the tool stays in its slot.

// The answer hint: the note quiz marks the current question's correct option.
void UseNoteTool(int TID, int BagID, ToolBagItem& TBI);
// The choice hint: the in-stage controller marks the best response.
void UseSelectionTool(int TID, int BagID, ToolBagItem& TBI);
// The evidence retry: the case report brings back the current question's evidence.
void UseReportTool(int TID, int BagID, ToolBagItem& TBI);

// The use action the panel binds for the tool in slot `slot`, by the tool's moment.
ToolUsePanel::UseAction useActionFor(engine::Handle<ToolBagItem> slot);

}  // namespace game
