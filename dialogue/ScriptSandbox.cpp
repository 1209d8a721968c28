// The sandbox every condition and script runs in. What one run does must not reach the next
// or stop the game:
// - each run gets a fresh environment over the shared globals, and the globals table itself
//   is out of reach (no _G, protected metatables), so `Variable = nil` only hides a name for
//   the rest of that run;
// - the libraries are read-only userdata over the real tables, and the strings' metatable is
//   protected, so `string.rep = nil` is refused;
// - pcall and xpcall cannot catch the end of the budget, and an xpcall handler is not run
//   once the budget is spent;
// - no metatable with __gc is accepted: finalisers run with the instruction count switched
//   off, even when the interpreter closes;
// - the pattern functions charge their matching to the budget.
#include "dialogue/ScriptEngineImpl.h"
#include "engine/core/Log.h"

namespace dialogue {

const char kEnvironmentMetatable = 0;

namespace {

int printToLog(lua_State* L) {
    const int count = lua_gettop(L);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            luaL_addchar(&buffer, '\t');
        luaL_tolstring(L, i, nullptr);
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    engine::Log::info(std::string("[對話腳本] ") + lua_tostring(L, -1));
    return 0;
}

int guardedPcall(lua_State* L) {
    luaL_checkany(L, 1);
    const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
    if (ScriptEngine::Impl::of(L).exhausted)
        return ScriptEngine::Impl::stop(L);
    lua_pushboolean(L, status == LUA_OK);
    lua_insert(L, 1);
    return lua_gettop(L);
}

// Upvalue: the script's handler.
int guardedHandler(lua_State* L) {
    if (ScriptEngine::Impl::of(L).exhausted)
        return 1;  // the message as it is: nothing of the script runs any more
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int guardedXpcall(lua_State* L) {
    const int count = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, guardedHandler, 1);
    lua_replace(L, 2);
    lua_pushboolean(L, 1);  // the first result, kept below the function's results
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);  // function, handler, true, function, arguments...
    const int status = lua_pcall(L, count - 2, LUA_MULTRET, 2);
    if (ScriptEngine::Impl::of(L).exhausted)
        return ScriptEngine::Impl::stop(L);
    if (status != LUA_OK) {
        lua_pushboolean(L, 0);
        lua_pushvalue(L, -2);
        return 2;
    }
    return lua_gettop(L) - 2;
}

int guardedSetmetatable(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const int kind = lua_type(L, 2);
    luaL_argexpected(L, kind == LUA_TNIL || kind == LUA_TTABLE, 2, "nil or table");
    lua_pushliteral(L, "__gc");
    // Raw, as the collector looks: any value marks the table for finalising.
    if (kind == LUA_TTABLE && lua_rawget(L, 2) != LUA_TNIL)
        return luaL_error(L,
                          "setmetatable: a metatable with __gc is refused (a finaliser would "
                          "run outside the budget of scripts)");
    if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL)
        return luaL_error(L, "cannot change a protected metatable");
    lua_settop(L, 2);
    lua_setmetatable(L, 1);
    return 1;
}

int refuseLibraryWrite(lua_State* L) {
    return luaL_error(L, "the libraries cannot be changed by a script (tried '%s')",
                      luaL_tolstring(L, 2, nullptr));
}

// Upvalue: the hidden table.
int nextOfHidden(lua_State* L) {
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 2);
    if (lua_next(L, -2) != 0)
        return 2;
    lua_pushnil(L);
    return 1;
}

int pairsOfHidden(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushcclosure(L, nextOfHidden, 1);
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

// Replaces the library table of that global with a read-only view of it.
void makeReadOnly(lua_State* L, const char* global) {
    lua_getglobal(L, global);
    const int table = lua_gettop(L);
    lua_newuserdatauv(L, 0, 0);
    lua_createtable(L, 0, 4);
    lua_pushvalue(L, table);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, refuseLibraryWrite);
    lua_setfield(L, -2, "__newindex");
    lua_pushvalue(L, table);
    lua_pushcclosure(L, pairsOfHidden, 1);
    lua_setfield(L, -2, "__pairs");
    lua_pushstring(L, kProtectedMetatable);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_setglobal(L, global);
    lua_pop(L, 1);
}

void openLibraries(lua_State* L) {
    const std::pair<const char*, lua_CFunction> libraries[] = {
        {"_G", luaopen_base},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const auto& [name, open] : libraries) {
        luaL_requiref(L, name, open, 1);
        lua_pop(L, 1);
    }
    // What could reach files, compile arbitrary chunks, change the collector or hand out the
    // shared globals goes.
    for (const char* name : {"dofile", "loadfile", "load", "collectgarbage", "warn", "_G"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

void guardStrings(lua_State* L) {
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    installBoundedPatterns(L, -1, &ScriptEngine::Impl::patternBudget);
    lua_pop(L, 1);
    lua_pushliteral(L, "");
    lua_getmetatable(L, -1);
    lua_pushstring(L, kProtectedMetatable);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 2);
}

void guardBaseFunctions(lua_State* L) {
    const std::pair<const char*, lua_CFunction> guarded[] = {
        {"print", printToLog},
        {"pcall", guardedPcall},
        {"xpcall", guardedXpcall},
        {"setmetatable", guardedSetmetatable},
    };
    for (const auto& [name, function] : guarded) {
        lua_pushcfunction(L, function);
        lua_setglobal(L, name);
    }
}

void installEnvironmentMetatable(lua_State* L) {
    lua_createtable(L, 0, 2);
    lua_pushglobaltable(L);
    lua_setfield(L, -2, "__index");
    lua_pushstring(L, kProtectedMetatable);
    lua_setfield(L, -2, "__metatable");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kEnvironmentMetatable);
}

}  // namespace

int openSandbox(lua_State* L) {
    openLibraries(L);
    guardStrings(L);
    guardBaseFunctions(L);
    for (const char* library : {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_MATHLIBNAME, LUA_UTF8LIBNAME})
        makeReadOnly(L, library);
    installGameTables(L);
    installEnvironmentMetatable(L);
    return 0;
}

}  // namespace dialogue
