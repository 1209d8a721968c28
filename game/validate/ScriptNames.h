#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// What a condition or script names, read from its text without running it: comments and
// string literals are skipped, so a name inside a text does not count.
struct ScriptNames {
    // Global functions it calls: `ChangeActorName(...)`, not `string.rep(...)`, `x:f()` or a
    // function the script defines itself.
    std::vector<std::string> calls;
    // Quests it reads or writes by a literal name: Quest["note1-1"].
    std::vector<std::string> quests;
    // SendMessage("node", "Operation", ...) with literal node and operation.
    std::vector<std::pair<std::string, std::string>> messages;
};

ScriptNames scriptNames(std::string_view code);

}  // namespace game
