#pragma once

#include <string>
#include <vector>

#include "dialogue/DialogueDatabase.h"
#include "game/validate/StageScreens.h"

namespace game {

// Whether the stage's conversations lead from their starts to an end of the stage:
//   - every conversation a dialogue trigger of the screen starts exists in the set;
//   - every conversation is played: a trigger starts it or a link leads into it;
//   - every entry can be reached from its conversation's start;
//   - an entry without links ends the stage: it opens the reward panel
//     (SetActive(Panel_Reward, true)), calls DoNote() (the notebook's trigger plays on when
//     it closes) or hands over by a dialogue trigger (SendMessage(node, Use)); any other is
//     a dead end;
//   - no entry sits in a loop from which no path leads to an end or to a dead end.
// Links are followed whatever their conditions: a branch that a condition can never open is
// not found here.
void checkConversationFlow(const StageScreen& screen, const dialogue::DialogueDatabase& db,
                           std::vector<std::string>& out);

}  // namespace game
