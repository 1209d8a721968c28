#pragma once

#include <cstdint>

struct lua_State;

namespace dialogue {

// What the pattern functions need of the interpreter that runs them: the interpreter's own
// budget only counts instructions of scripts, and a backtracking match runs none.
struct PatternBudget {
    // Adds `steps` of matching work to the running script; false once its budget is spent.
    bool (*charge)(lua_State* L, std::uint64_t steps);
    // Raises the error that stops a script over its budget.
    int (*stop)(lua_State* L);
};

// Replaces string.find, string.match, string.gmatch and string.gsub in the string library
// table at `stringTable` with versions that mean the same (the interpreter's patterns) but
// charge every matching step to `budget`, which must outlive the interpreter.
void installBoundedPatterns(lua_State* L, int stringTable, const PatternBudget* budget);

}  // namespace dialogue
