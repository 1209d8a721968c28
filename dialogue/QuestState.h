#pragma once

#include <optional>
#include <string_view>

namespace dialogue {

// Where a quest stands. The quest log reports the states by these names: "unassigned",
// "active", "success", "failure", "abandoned".
enum class QuestState { Unassigned, Active, Success, Failure, Abandoned };

std::string_view questStateName(QuestState state);
// Reads a state name in any letter case ("Success" and "success" are the same state).
std::optional<QuestState> parseQuestState(std::string_view name);

}  // namespace dialogue
