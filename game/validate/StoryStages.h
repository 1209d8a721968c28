#pragma once

#include <set>
#include <string>
#include <vector>

#include "dialogue/ContentValidator.h"
#include "engine/layout/LayoutScan.h"
#include "game/validate/StageScreens.h"

namespace game {

// The story checks of the stage screens (see validateGameContent): the notes their notebooks
// ask, and for each story stage its quiz points, choice codes and conversation flow.
std::vector<std::string> checkStoryStages(const std::vector<engine::ScannedLayout>& layouts,
                                          const std::vector<dialogue::NamedConversationSet>& sets);
// The same of `screens`, found among every stage screen; the notes of every screen are counted.
// The chapters of stages with problems (or a conversation set that does not load cleanly)
// go into `unchecked`: whether they can be played to the end would follow from those.
std::vector<std::string> checkStoryStages(const std::vector<StageScreen>& every,
                                          const std::vector<const StageScreen*>& screens,
                                          std::set<int>* unchecked);

}  // namespace game
