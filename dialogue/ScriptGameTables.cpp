// What scripts see of the game: Variable, Quest and Actor, and the functions the game
// registered. The three tables are userdata, so a script can neither rawset into them nor
// reach or change their (protected) metatables.
#include <cmath>
#include <optional>
#include <vector>

#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngineImpl.h"

namespace dialogue {
namespace {

const char kActorFieldsMetatable = 0;  // its address keys the metatable of actor proxies

// Gives an empty view for anything but a string. The type test comes first because lua_tolstring
// would turn a number into a string in place. The view points into Lua's own string and is good
// only while that value stays reachable.
std::string_view keyAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING)
        return {};
    std::size_t len = 0;
    const char* s = lua_tolstring(L, index, &len);
    return {s, len};
}

int variableIndex(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    const std::string_view name = keyAt(L, 2);
    // An empty or non-text key never reaches the store; it reads as nil and, unlike an unknown
    // name, is not reported.
    const Variant* value = name.empty() ? nullptr : impl.state->variable(name);
    if (!value) {
        if (!name.empty())
            impl.state->reportMissing(name);
        lua_pushnil(L);
        return 1;
    }
    pushVariant(L, *value);
    return 1;
}

int variableNewIndex(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    const std::string_view name = keyAt(L, 2);
    if (name.empty())
        return luaL_error(L, "a variable's name must be a text");
    // The error is raised only after the inner scope has closed: luaL_error does not return, and
    // would otherwise jump over the live Variant. `refused` survives the scope because it points
    // at a constant text or a Lua type name.
    const char* refused = nullptr;
    {
        Variant value;
        refused = readVariant(L, 3, value);
        // Assigning nil is not refused: readVariant turns it into an empty Variant, and that is
        // what gets stored.
        if (!refused)
            impl.state->setVariable(name, std::move(value));
    }
    if (refused)
        return luaL_error(L, "variable '%s' cannot hold a %s", lua_tostring(L, 2), refused);
    return 0;
}

int questIndex(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    const std::string_view name = keyAt(L, 2);
    if (name.empty()) {
        lua_pushnil(L);
        return 1;
    }
    // The state goes out as its name, so scripts compare against texts such as "success".
    const std::string_view state = questStateName(impl.state->questState(name));
    lua_pushlstring(L, state.data(), state.size());
    return 1;
}

int questNewIndex(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    const std::string_view name = keyAt(L, 2);
    if (name.empty())
        return luaL_error(L, "a quest's name must be a text");
    // A value that is not a text becomes an empty view here and is judged by parseQuestState like
    // any other name.
    const std::optional<QuestState> state = parseQuestState(keyAt(L, 3));
    // luaL_tolstring is used for the value because it can render any type, such as nil or a table,
    // where lua_tostring would give a null pointer.
    if (!state)
        return luaL_error(L,
                          "quest '%s' cannot take the state '%s' (unassigned, active, success, "
                          "failure or abandoned)",
                          lua_tostring(L, 2), luaL_tolstring(L, 3, nullptr));
    impl.state->setQuestState(name, *state);
    return 0;
}

// Reads back the name that actorIndex stored in the proxy. It leaves the stack as it found it, so
// its callers can go on using their argument indexes.
std::string_view proxiedActor(lua_State* L) {
    lua_getiuservalue(L, 1, 1);
    const std::string_view name = keyAt(L, -1);
    lua_pop(L, 1);  // the name stays alive as the proxy's user value
    return name;
}

int actorFieldIndex(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    // An unknown actor and an unknown field look the same to the script: both read as nil, without
    // a report.
    const Variant* value = impl.state->actorField(proxiedActor(L), keyAt(L, 2));
    if (!value) {
        lua_pushnil(L);
        return 1;
    }
    pushVariant(L, *value);
    return 1;
}

int actorFieldNewIndex(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    const std::string_view field = keyAt(L, 2);
    if (field.empty())
        return luaL_error(L, "an actor field's name must be a text");
    // Same order as in variableNewIndex: the Variant is gone before an error may be raised.
    const char* refused = nullptr;
    {
        Variant value;
        refused = readVariant(L, 3, value);
        if (!refused)
            impl.state->setActorField(proxiedActor(L), field, std::move(value));
    }
    if (refused)
        return luaL_error(L, "actor field '%s' cannot hold a %s", lua_tostring(L, 2), refused);
    return 0;
}

// Builds a proxy for Actor["Name"] that carries only the name; no actor is looked up until a field
// is read or written. Each lookup makes a new userdata, so two proxies of one actor do not compare
// equal in a script.
int actorIndex(lua_State* L) {
    if (lua_type(L, 2) != LUA_TSTRING)
        return luaL_error(L, "actors are looked up by name");
    lua_newuserdatauv(L, 0, 1);
    lua_pushvalue(L, 2);
    lua_setiuservalue(L, -2, 1);
    // The metatable is shared by all proxies and fetched from the registry, where
    // installGameTables puts it.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kActorFieldsMetatable);
    lua_setmetatable(L, -2);
    return 1;
}

int refuseNewActor(lua_State* L) {
    return luaL_error(L, "actors come from the conversation files; set their fields instead");
}

// Leaves a metatable with these handlers on the stack.
void pushProtectedMetatable(lua_State* L, lua_CFunction index, lua_CFunction newIndex) {
    // Both handlers are plain C functions without upvalues; they find the engine through Impl::of.
    lua_createtable(L, 0, 3);
    lua_pushcfunction(L, index);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, newIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushstring(L, kProtectedMetatable);
    lua_setfield(L, -2, "__metatable");
}

void setGameTable(lua_State* L, const char* global, lua_CFunction index, lua_CFunction newIndex) {
    // A userdata of no size and no user values: it holds nothing itself, so each access goes to
    // the handlers.
    lua_newuserdatauv(L, 0, 0);
    pushProtectedMetatable(L, index, newIndex);
    lua_setmetatable(L, -2);
    lua_setglobal(L, global);
}

}  // namespace

void installGameTables(lua_State* L) {
    setGameTable(L, "Variable", variableIndex, variableNewIndex);
    setGameTable(L, "Quest", questIndex, questNewIndex);
    setGameTable(L, "Actor", actorIndex, refuseNewActor);
    // This metatable gets no global name; only actorIndex uses it.
    pushProtectedMetatable(L, actorFieldIndex, actorFieldNewIndex);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kActorFieldsMetatable);
}

// Pushes exactly one value. Int and Number stay apart, so a stored 3 comes back as a Lua integer
// and 3.0 as a float.
void pushVariant(lua_State* L, const Variant& v) {
    switch (v.kind()) {
        case Variant::Kind::Empty:
            lua_pushnil(L);
            return;
        case Variant::Kind::Bool:
            lua_pushboolean(L, v.boolean());
            return;
        case Variant::Kind::Int:
            lua_pushinteger(L, static_cast<lua_Integer>(v.integer()));
            return;
        case Variant::Kind::Number:
            lua_pushnumber(L, v.number());
            return;
        case Variant::Kind::Text:
            lua_pushlstring(L, v.text().data(), v.text().size());
            return;
    }
}

// Null means success. Each refusal is worded to follow "cannot hold a" or "cannot be a" in the
// callers' messages.
const char* readVariant(lua_State* L, int index, Variant& out) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
            out = Variant();
            return nullptr;
        case LUA_TBOOLEAN:
            out = Variant::ofBool(lua_toboolean(L, index) != 0);
            return nullptr;
        case LUA_TNUMBER: {
            if (lua_isinteger(L, index)) {
                out = Variant::ofInt(static_cast<std::int64_t>(lua_tointeger(L, index)));
                return nullptr;
            }
            const double number = lua_tonumber(L, index);
            // A save slot could not hold it, and it compares false with everything.
            if (!std::isfinite(number))
                return "non-finite number (1/0, -1/0 or 0/0)";
            out = Variant::ofNumber(number);
            return nullptr;
        }
        case LUA_TSTRING: {
            std::size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            // Built with its length, so zero bytes inside the text are kept.
            out = Variant::ofText(std::string(s, len));
            return nullptr;
        }
        default:
            return luaL_typename(L, index);
    }
}

// The steps that may raise a Lua error after the call, pushing the message or the result, wait
// until the C++ scope has closed. What they need is moved into the engine's pending members first.
int callNative(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    bool failed = false;
    bool hasResult = false;
    {
        const std::string_view name = keyAt(L, lua_upvalueindex(1));
        auto it = impl.functions.find(name);
        // A copy of the shared pointer keeps the function alive while it runs, even if it
        // unregisters or replaces itself.
        std::shared_ptr<NativeFunction> function =
            it == impl.functions.end() ? nullptr : it->second;
        std::vector<Variant> args(static_cast<std::size_t>(lua_gettop(L)));
        // Local until the call is over: the function may run scripts that call functions.
        std::string error;
        // Stops at the first argument that cannot be held: f(1, {}) gives "f: argument 2 cannot be
        // a table", and the function is not called.
        for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
            if (const char* refused = readVariant(L, static_cast<int>(i) + 1, args[i]))
                error = std::string(name) + ": argument " + std::to_string(i + 1) +
                        " cannot be a " + refused;
        }
        // The script's function value can outlive the registration, since the lookup is by name at
        // each call.
        if (!function && error.empty())
            error = std::string(name) + " is no longer registered";
        Variant result;
        if (error.empty()) {
            // No C++ exception may travel on into the interpreter, so each becomes a message here.
            try {
                if (!(*function)(args, result, error) && error.empty())
                    error = std::string(name) + " failed";
            } catch (const std::exception& e) {
                error = std::string(name) + ": " + e.what();
            } catch (...) {
                error = std::string(name) + " failed";
            }
        }
        // The text decides, not the return value: a function that returns true but fills `error`
        // has failed too.
        failed = !error.empty();
        hasResult = !failed && !result.isEmpty();
        impl.pendingError = std::move(error);
        impl.pendingResult = std::move(result);
    }
    if (failed) {
        lua_pushlstring(L, impl.pendingError.data(), impl.pendingError.size());
        return lua_error(L);
    }
    // An empty result returns no values at all; used in an expression it reads as nil.
    if (!hasResult)
        return 0;
    pushVariant(L, impl.pendingResult);
    return 1;
}

}  // namespace dialogue
