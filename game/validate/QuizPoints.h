#pragma once

#include <string>
#include <vector>

#include "dialogue/DialogueDatabase.h"
#include "game/validate/StageScreens.h"

namespace game {

// The stage's quiz points against its notebook: each DoNote() a script calls asks the note set
// the same script chose before it (Variable["NoteNumber"] = 0 or 1), which must hold questions
// on the screen; and each note set that holds questions is asked by some quiz point.
// The set a quiz point asks is read from the script's text: the last such assignment written
// before the call, whatever branch of the script it sits in.
void checkQuizPoints(const StageScreen& screen, const dialogue::DialogueDatabase& db,
                     std::vector<std::string>& out);

}  // namespace game
