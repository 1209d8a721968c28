#pragma once

// The inside of ScriptEngine, shared by the files that build its sandbox. Not for other users.

#include <lua5.4/lua.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dialogue/ScriptEngine.h"
#include "dialogue/ScriptPatterns.h"

namespace dialogue {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct CompiledChunk {
    int ref = LUA_NOREF;
    std::string error;
};

struct ScriptEngine::Impl {
    lua_State* L = nullptr;
    DialogueState* state = nullptr;
    Limits limits;
    std::size_t memoryUsed = 0;
    std::size_t allocatedInRun = 0;
    bool enforceMemory = false;
    std::uint64_t spent = 0;
    // Set when the run went over its budget: from then on nothing of the run may go on,
    // whatever catches the error.
    bool exhausted = false;
    int depth = 0;
    StringMap<CompiledChunk> conditions;
    StringMap<CompiledChunk> scripts;
    StringMap<std::shared_ptr<NativeFunction>> functions;
    std::string lastError;
    // Filled inside a C++ scope and pushed to Lua after it has closed, so a Lua error never
    // jumps over a live C++ object.
    std::string pendingError;
    Variant pendingResult;

    static const PatternBudget patternBudget;

    static Impl& of(lua_State* L);
    static void* allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize);
    static void countHook(lua_State* L, lua_Debug*);
    static bool charge(lua_State* L, std::uint64_t steps);
    static int stop(lua_State* L);

    bool open();
    // Runs `function(data)` in protected mode; false (logged) when it raised an error.
    bool protect(lua_CFunction function, void* data, std::string_view what);
    const CompiledChunk& compile(std::string_view code, bool isCondition);
    bool execute(const CompiledChunk& compiled, std::string_view kind, std::string_view where);
    void fail(std::string_view kind, std::string_view where, std::string message);
};

// What a metatable's __metatable field says to scripts that look at it.
inline constexpr const char* kProtectedMetatable = "protected";

// The sandbox in a fresh state: the libraries, the guarded base functions, the read-only
// library tables, the game's tables and the environment every run starts from. Protected mode.
int openSandbox(lua_State* L);
// Variable, Quest and Actor (ScriptGameTables.cpp). Protected mode.
void installGameTables(lua_State* L);
// The metatable of the environment each run gets, in the registry under this key's address.
extern const char kEnvironmentMetatable;

void pushVariant(lua_State* L, const Variant& v);
// Reads a value the store can hold into `out`; otherwise says what it is ("table",
// "non-finite number (1/0, -1/0 or 0/0)") and leaves `out` alone.
const char* readVariant(lua_State* L, int index, Variant& out);
// Calls the registered function named by its upvalue.
int callNative(lua_State* L);

}  // namespace dialogue
