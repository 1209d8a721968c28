#pragma once

#include <string>
#include <vector>

#include "game/validate/StageScreens.h"

namespace game {

// What each stage screen's notebook asks, against the case catalogue: a story stage asks
// exactly the notes of its catalogue range (each once, every question numbered), a case
// report asks none, and across a chapter's stage screens every note is asked exactly once.
std::vector<std::string> checkNoteRanges(const std::vector<StageScreen>& screens);

}  // namespace game
