#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// An argument or an assigned value as written: a literal text or number, or anything else
// (a variable, an expression), which cannot be known without running the script.
struct ScriptLiteral {
    enum class Kind { Text, Number, Other } kind = Kind::Other;
    std::string text;  // the text without quotes, or the number as written ("-2", "1.5")
};

// A call of a global function, with its arguments; `at` orders it among the writes.
struct ScriptCall {
    std::string name;
    std::vector<ScriptLiteral> args;
    std::size_t at = 0;
};

// Variable["Name"] = value.
struct VariableWrite {
    std::string name;
    ScriptLiteral value;
    std::size_t at = 0;
};

// What a condition or script names, read from its text without running it: comments and
// string literals are skipped, so a name inside a text does not count.
struct ScriptNames {
    // Global functions it calls: `ChangeActorName(...)` (or `f "text"`, `f {...}`), not
    // `string.rep(...)`, `x:f()` or a function the script defines itself.
    std::vector<std::string> calls;
    // Functions of a global table it calls, as "os.execute": `string.rep(...)`, `io.open(...)`,
    // not those of a table the script makes itself.
    std::vector<std::string> tableCalls;
    // Quests it reads or writes by a literal name: Quest["note1-1"].
    std::vector<std::string> quests;
    // SendMessage("node", "Operation", ...) with literal node and operation.
    std::vector<std::pair<std::string, std::string>> messages;
    // Every call of a global function (as `calls` counts them), each time, in written order.
    std::vector<ScriptCall> callsWithArgs;
    // Writes of conversation variables by a literal name, in written order.
    std::vector<VariableWrite> variableWrites;
};

ScriptNames scriptNames(std::string_view code);

}  // namespace game
