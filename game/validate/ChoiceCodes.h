#pragma once

#include <string>
#include <vector>

#include "dialogue/DialogueDatabase.h"

namespace game {

// The choices that pay coins once, saveSelectionState("S1", 2): within one conversation set
// every choice code is a literal text used by one call only (a second call with the same
// code would never pay), and the coins are a literal whole number above zero.
void checkChoiceCodes(const dialogue::DialogueDatabase& db, std::vector<std::string>& out);

}  // namespace game
