#pragma once

#include <string>
#include <vector>

#include "dialogue/DialogueDatabase.h"
#include "engine/layout/LayoutScan.h"

namespace game {

// The nodes sequences switch on and off, SetActive(Panel_Reward, true): each screen that plays
// the set has a node of that name (inactive ones count, as the sequencer finds them).
void checkSequenceTargets(const dialogue::DialogueDatabase& db,
                          const std::vector<const engine::ScannedLayout*>& screens,
                          std::vector<std::string>& out);

}  // namespace game
