/*
 * Converts quest states to names and back through one table, so both directions agree. Output uses
 * the table's lower-case spelling; input matches in any letter case, and an unknown name gives no
 * state.
 */
#include "dialogue/QuestState.h"

#include <array>
#include <cctype>
#include <utility>

namespace dialogue {
namespace {

constexpr std::array<std::pair<QuestState, std::string_view>, 5> kNames{{
    {QuestState::Unassigned, "unassigned"},
    {QuestState::Active, "active"},
    {QuestState::Success, "success"},
    {QuestState::Failure, "failure"},
    {QuestState::Abandoned, "abandoned"},
}};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower() is undefined for most negative values, which a plain char may hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view questStateName(QuestState state) {
    for (const auto& [value, name] : kNames) {
        if (value == state)
            return name;
    }
    // Reached just for a value outside the enum.
    return "unassigned";
}

std::optional<QuestState> parseQuestState(std::string_view name) {
    for (const auto& [value, stateName] : kNames) {
        if (equalsIgnoringCase(name, stateName))
            return value;
    }
    return std::nullopt;
}

}  // namespace dialogue
