#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/ContentValidator.h"
#include "engine/layout/LayoutScan.h"

namespace game {

// What the conversation sets name of the game, checked against what the game has (see
// validateGameContent): quests, global functions and SendMessage targets.
std::vector<std::string> checkConversationNames(
    const std::vector<dialogue::NamedConversationSet>& sets,
    const std::vector<engine::ScannedLayout>& layouts);

// Why the game never writes a quest with this name although it looks like one of its own
// ("note1-9" when chapter 1 has seven notes); empty when it does or when the name is not
// one of the game's patterns.
std::string gameQuestProblem(const std::string& quest);
// Whether the note quiz or the case report writes this quest.
bool gameWritesQuest(const std::string& quest);

}  // namespace game
