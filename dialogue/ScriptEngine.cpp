#include "dialogue/ScriptEngine.h"

#include <lua5.4/lua.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <unordered_map>

#include "dialogue/DialogueState.h"
#include "engine/core/Log.h"

namespace dialogue {
namespace {

// The count hook fires every this many instructions; the budget is checked there.
constexpr int kHookStep = 1000;

constexpr std::array<const char*, 22> kKeywords{
    "and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
    "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
    "repeat",   "return", "then", "true", "until",  "while"};

const char kActorNameKey = 0;  // its address keys the actor name inside an actor proxy

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Compiled {
    int ref = LUA_NOREF;
    std::string error;
};

using CompiledCache = std::unordered_map<std::string, Compiled, StringHash, std::equal_to<>>;

bool isIdentifier(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    for (const char* k : kKeywords) {
        if (name == k)
            return false;
    }
    return true;
}

std::string compileMessage(std::string_view source, const char* chunk) {
    lua_State* L = luaL_newstate();
    if (!L)
        return "the script interpreter could not start";
    std::string message;
    if (luaL_loadbufferx(L, source.data(), source.size(), chunk, "t") != LUA_OK) {
        const char* text = lua_tostring(L, -1);
        message = text ? text : "cannot be compiled";
    }
    lua_close(L);
    return message;
}

std::string conditionSource(std::string_view code) {
    // The line break keeps a trailing comment from swallowing the closing parenthesis.
    return "return (" + std::string(code) + "\n)";
}

// Messages about the closing parenthesis added after a condition name the line after the
// writer's last one; they are moved back onto it.
std::string clampConditionLine(std::string message, std::string_view code) {
    const std::string prefix = "condition:";
    if (message.rfind(prefix, 0) != 0)
        return message;
    const std::size_t colon = message.find(':', prefix.size());
    if (colon == std::string::npos)
        return message;
    const auto lines = static_cast<long>(std::count(code.begin(), code.end(), '\n')) +
                       (code.empty() || code.back() == '\n' ? 0 : 1);
    long line = 0;
    try {
        line = std::stol(message.substr(prefix.size(), colon - prefix.size()));
    } catch (const std::exception&) {
        return message;
    }
    if (line > lines && lines > 0)
        message = prefix + std::to_string(lines) + message.substr(colon);
    return message;
}

bool isBlank(std::string_view code) {
    return code.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

struct ScriptEngine::Impl {
    lua_State* L = nullptr;
    DialogueState* state = nullptr;
    Limits limits;
    std::size_t memoryUsed = 0;
    bool enforceMemory = false;
    std::uint64_t spent = 0;
    int depth = 0;
    CompiledCache conditions;
    CompiledCache scripts;
    std::unordered_map<std::string, std::shared_ptr<NativeFunction>, StringHash, std::equal_to<>>
        functions;
    std::set<std::string, std::less<>> reserved;
    std::string lastError;
    // Filled inside a C++ scope and pushed to Lua after it has closed, so a Lua error never
    // jumps over a live C++ object.
    std::string pendingError;
    Variant pendingResult;

    static Impl& of(lua_State* L) {
        void* ud = nullptr;
        lua_getallocf(L, &ud);
        return *static_cast<Impl*>(ud);
    }

    static void* allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize) {
        Impl& impl = *static_cast<Impl*>(ud);
        const std::size_t old = ptr ? oldSize : 0;
        if (newSize == 0) {
            std::free(ptr);
            impl.memoryUsed -= old;
            return nullptr;
        }
        if (impl.enforceMemory && newSize > old &&
            impl.memoryUsed - old + newSize > impl.limits.memoryBytes)
            return nullptr;
        void* grown = std::realloc(ptr, newSize);
        if (grown)
            impl.memoryUsed = impl.memoryUsed - old + newSize;
        return grown;
    }

    static void countHook(lua_State* L, lua_Debug*) {
        Impl& impl = of(L);
        impl.spent += kHookStep;
        if (impl.spent > impl.limits.instructions) {
            // From now on every instruction fails, so a script that catches the error with
            // pcall fails again at its next instruction outside the catch.
            lua_sethook(L, &Impl::countHook, LUA_MASKCOUNT, 1);
            luaL_error(L, "stopped after %I instructions (the budget of one script run)",
                       static_cast<lua_Integer>(impl.limits.instructions));
        }
    }

    void open();
    void installGameTables();
    const Compiled& compile(std::string_view code, bool isCondition);
    bool execute(const Compiled& compiled, int results, std::string_view kind,
                 std::string_view where);
    void fail(std::string_view kind, std::string_view where, std::string message);
};

namespace {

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

// False for values the store cannot hold (tables, functions, ...).
bool readVariant(lua_State* L, int index, Variant& out) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
            out = Variant();
            return true;
        case LUA_TBOOLEAN:
            out = Variant::ofBool(lua_toboolean(L, index) != 0);
            return true;
        case LUA_TNUMBER:
            if (lua_isinteger(L, index))
                out = Variant::ofInt(static_cast<std::int64_t>(lua_tointeger(L, index)));
            else
                out = Variant::ofNumber(lua_tonumber(L, index));
            return true;
        case LUA_TSTRING: {
            std::size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            out = Variant::ofText(std::string(s, len));
            return true;
        }
        default:
            return false;
    }
}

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
    bool stored = false;
    {
        Variant value;
        if (readVariant(L, 3, value)) {
            impl.state->setVariable(name, std::move(value));
            stored = true;
        }
    }
    if (!stored)
        return luaL_error(L, "variable '%s' cannot hold a %s", lua_tostring(L, 2),
                          luaL_typename(L, 3));
    return 0;
}

int questIndex(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    const std::string_view name = keyAt(L, 2);
    if (name.empty()) {
        lua_pushnil(L);
        return 1;
    }
    const std::string_view state = questStateName(impl.state->questState(name));
    lua_pushlstring(L, state.data(), state.size());
    return 1;
}

int questNewIndex(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    const std::string_view name = keyAt(L, 2);
    if (name.empty())
        return luaL_error(L, "a quest's name must be a text");
    const std::optional<QuestState> state = parseQuestState(keyAt(L, 3));
    if (!state)
        return luaL_error(L,
                          "quest '%s' cannot take the state '%s' (unassigned, active, success, "
                          "failure or abandoned)",
                          lua_tostring(L, 2), luaL_tolstring(L, 3, nullptr));
    impl.state->setQuestState(name, *state);
    return 0;
}

std::string_view proxiedActor(lua_State* L) {
    lua_rawgetp(L, 1, &kActorNameKey);
    const std::string_view name = keyAt(L, -1);
    lua_pop(L, 1);  // the name stays alive in the proxy table
    return name;
}

int actorFieldIndex(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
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
    bool stored = false;
    {
        Variant value;
        if (readVariant(L, 3, value)) {
            impl.state->setActorField(proxiedActor(L), field, std::move(value));
            stored = true;
        }
    }
    if (!stored)
        return luaL_error(L, "actor field '%s' cannot hold a %s", lua_tostring(L, 2),
                          luaL_typename(L, 3));
    return 0;
}

int actorIndex(lua_State* L) {
    if (lua_type(L, 2) != LUA_TSTRING)
        return luaL_error(L, "actors are looked up by name");
    lua_newtable(L);
    lua_pushvalue(L, 2);
    lua_rawsetp(L, -2, &kActorNameKey);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kActorNameKey);  // the shared proxy metatable
    lua_setmetatable(L, -2);
    return 1;
}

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

int callNative(lua_State* L) {
    ScriptEngine::Impl& impl = ScriptEngine::Impl::of(L);
    bool failed = false;
    bool hasResult = false;
    {
        const std::string_view name = keyAt(L, lua_upvalueindex(1));
        auto it = impl.functions.find(name);
        std::shared_ptr<NativeFunction> function =
            it == impl.functions.end() ? nullptr : it->second;
        std::vector<Variant> args(static_cast<std::size_t>(lua_gettop(L)));
        impl.pendingError.clear();
        for (std::size_t i = 0; i < args.size() && impl.pendingError.empty(); ++i) {
            if (!readVariant(L, static_cast<int>(i) + 1, args[i]))
                impl.pendingError = std::string(name) + ": argument " + std::to_string(i + 1) +
                                    " cannot be a " + luaL_typename(L, static_cast<int>(i) + 1);
        }
        if (!function && impl.pendingError.empty())
            impl.pendingError = std::string(name) + " is no longer registered";
        Variant result;
        if (impl.pendingError.empty()) {
            try {
                if (!(*function)(args, result, impl.pendingError) && impl.pendingError.empty())
                    impl.pendingError = std::string(name) + " failed";
            } catch (const std::exception& e) {
                impl.pendingError = std::string(name) + ": " + e.what();
            } catch (...) {
                impl.pendingError = std::string(name) + " failed";
            }
        }
        failed = !impl.pendingError.empty();
        hasResult = !failed && !result.isEmpty();
        impl.pendingResult = std::move(result);
    }
    if (failed) {
        lua_pushlstring(L, impl.pendingError.data(), impl.pendingError.size());
        return lua_error(L);
    }
    if (!hasResult)
        return 0;
    pushVariant(L, impl.pendingResult);
    return 1;
}

void setProxyTable(lua_State* L, const char* global, lua_CFunction index, lua_CFunction newIndex) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, index);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, newIndex);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_setglobal(L, global);
}

}  // namespace

void ScriptEngine::Impl::open() {
    L = lua_newstate(&Impl::allocate, this);
    if (!L)
        return;
    const std::array<std::pair<const char*, lua_CFunction>, 5> libraries{{
        {"_G", luaopen_base},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_UTF8LIBNAME, luaopen_utf8},
    }};
    for (const auto& [name, open] : libraries) {
        luaL_requiref(L, name, open, 1);
        lua_pop(L, 1);
    }
    // What could reach files, compile arbitrary chunks or change the collector goes.
    for (const char* name : {"dofile", "loadfile", "load", "collectgarbage", "warn"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    lua_register(L, "print", printToLog);
    installGameTables();

    lua_pushglobaltable(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TSTRING)
            reserved.insert(lua_tostring(L, -1));
    }
    lua_pop(L, 1);
    lua_sethook(L, &Impl::countHook, LUA_MASKCOUNT, kHookStep);
}

void ScriptEngine::Impl::installGameTables() {
    setProxyTable(L, "Variable", variableIndex, variableNewIndex);
    setProxyTable(L, "Quest", questIndex, questNewIndex);
    setProxyTable(L, "Actor", actorIndex, [](lua_State* l) {
        return luaL_error(l, "actors come from the conversation files; set their fields instead");
    });
    lua_newtable(L);
    lua_pushcfunction(L, actorFieldIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, actorFieldNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kActorNameKey);
}

const Compiled& ScriptEngine::Impl::compile(std::string_view code, bool isCondition) {
    CompiledCache& cache = isCondition ? conditions : scripts;
    if (auto it = cache.find(code); it != cache.end())
        return it->second;
    const std::string source = isCondition ? conditionSource(code) : std::string(code);
    Compiled compiled;
    if (luaL_loadbufferx(L, source.data(), source.size(), isCondition ? "=condition" : "=script",
                         "t") == LUA_OK) {
        compiled.ref = luaL_ref(L, LUA_REGISTRYINDEX);
    } else {
        const char* message = lua_tostring(L, -1);
        compiled.error = message ? message : "cannot be compiled";
        if (isCondition)
            compiled.error = clampConditionLine(compiled.error, code);
        lua_pop(L, 1);
    }
    return cache.emplace(std::string(code), std::move(compiled)).first->second;
}

void ScriptEngine::Impl::fail(std::string_view kind, std::string_view where, std::string message) {
    lastError = std::move(message);
    engine::Log::error("對話" + std::string(kind) + "錯誤（" + std::string(where) +
                       "）: " + lastError);
}

bool ScriptEngine::Impl::execute(const Compiled& compiled, int results, std::string_view kind,
                                 std::string_view where) {
    if (compiled.ref == LUA_NOREF) {
        fail(kind, where, compiled.error);
        return false;
    }
    if (depth == 0) {
        spent = 0;
        enforceMemory = true;
        lua_sethook(L, &Impl::countHook, LUA_MASKCOUNT, kHookStep);
    }
    ++depth;
    lua_rawgeti(L, LUA_REGISTRYINDEX, compiled.ref);
    const int status = lua_pcall(L, 0, results, 0);
    --depth;
    if (depth == 0)
        enforceMemory = false;
    if (status == LUA_OK)
        return true;
    const char* message = lua_tostring(L, -1);
    std::string text = message                ? message
                       : status == LUA_ERRMEM ? "out of memory (the ceiling of scripts)"
                                              : "an error that is not a text";
    lua_pop(L, 1);
    fail(kind, where, std::move(text));
    return false;
}

ScriptEngine::ScriptEngine(DialogueState& state, Limits limits) : impl_(std::make_unique<Impl>()) {
    impl_->state = &state;
    impl_->limits = limits;
    impl_->open();
    if (!impl_->L)
        engine::Log::error("對話腳本直譯器無法啟動");
}

ScriptEngine::~ScriptEngine() {
    if (impl_->L)
        lua_close(impl_->L);
}

bool ScriptEngine::condition(std::string_view code, std::string_view where) {
    if (isBlank(code))
        return true;
    if (!impl_->L)
        return false;
    if (!impl_->execute(impl_->compile(code, true), 1, "條件", where))
        return false;
    const bool holds = lua_toboolean(impl_->L, -1) != 0;
    lua_pop(impl_->L, 1);
    return holds;
}

bool ScriptEngine::run(std::string_view code, std::string_view where) {
    if (isBlank(code))
        return true;
    if (!impl_->L)
        return false;
    return impl_->execute(impl_->compile(code, false), 0, "腳本", where);
}

std::string ScriptEngine::checkCondition(std::string_view code) {
    return isBlank(code)
               ? std::string()
               : clampConditionLine(compileMessage(conditionSource(code), "=condition"), code);
}

std::string ScriptEngine::checkScript(std::string_view code) {
    return isBlank(code) ? std::string() : compileMessage(code, "=script");
}

bool ScriptEngine::registerFunction(const std::string& name, NativeFunction function) {
    if (!isIdentifier(name) || impl_->reserved.contains(name)) {
        engine::Log::error("無法登記對話腳本函式 '" + name +
                           "': the name is not an identifier or belongs to the sandbox");
        return false;
    }
    if (!impl_->L || !function)
        return false;
    impl_->functions[name] = std::make_shared<NativeFunction>(std::move(function));
    lua_pushlstring(impl_->L, name.data(), name.size());
    lua_pushcclosure(impl_->L, callNative, 1);
    lua_setglobal(impl_->L, name.c_str());
    return true;
}

void ScriptEngine::unregisterFunction(std::string_view name) {
    auto it = impl_->functions.find(name);
    if (it == impl_->functions.end())
        return;
    impl_->functions.erase(it);
    lua_pushnil(impl_->L);
    lua_setglobal(impl_->L, std::string(name).c_str());
}

bool ScriptEngine::hasFunction(std::string_view name) const {
    return impl_->functions.contains(name);
}

const std::string& ScriptEngine::lastError() const {
    return impl_->lastError;
}

}  // namespace dialogue
