#pragma once

#include <string>
#include <vector>

#include "dialogue/ContentValidator.h"
#include "engine/layout/LayoutScan.h"

namespace game {

// The story checks of the stage screens (see validateGameContent): the notes their notebooks
// ask, and for each story stage its quiz points, choice codes and conversation flow.
std::vector<std::string> checkStoryStages(const std::vector<engine::ScannedLayout>& layouts,
                                          const std::vector<dialogue::NamedConversationSet>& sets);

}  // namespace game
