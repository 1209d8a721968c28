/*
 * Runs the Lua conditions and scripts of dialogue entries in one sandboxed interpreter under
 * instruction and memory limits. condition() and run() get a chunk from compile(), which caches it
 * by source text, and hand it to execute(), which calls it in its own environment and leaves one
 * result for them to pop. A native function is a global in the interpreter plus an entry in
 * impl_->functions. Compiling, registering and running go through protected calls, and the limits
 * count over an outermost run together with the runs nested in it.
 */
#include "dialogue/ScriptEngine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <set>

#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngineImpl.h"
#include "engine/core/Log.h"

namespace dialogue {
namespace {

// The count hook fires every this many instructions; the budget is checked there.
constexpr int kHookStep = 1000;

constexpr std::array<const char*, 22> kKeywords{
    "and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
    "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
    "repeat",   "return", "then", "true", "until",  "while"};

bool isIdentifier(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return std::find(kKeywords.begin(), kKeywords.end(), name) == kKeywords.end();
}

// The names the sandbox itself gives scripts (Variable, string, print, ...).
const std::set<std::string, std::less<>>& sandboxNames() {
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> found;
        ScriptEngine::Impl probe;
        if (!probe.open())
            return found;
        lua_pushglobaltable(probe.L);
        lua_pushnil(probe.L);
        while (lua_next(probe.L, -2) != 0) {
            // Popping the value leaves the key for the next lua_next(). The type is tested first
            // because lua_tostring() turns a number key into text in place, which would confuse
            // the traversal.
            lua_pop(probe.L, 1);
            if (lua_type(probe.L, -1) == LUA_TSTRING)
                found.insert(lua_tostring(probe.L, -1));
        }
        lua_close(probe.L);
        return found;
    }();
    return names;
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

// For a == 1 this gives "return (a == 1", a line break and ")". The parentheses also cut several
// results down to the first.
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
    // The number of the writer's last line; a final line break does not start another. For "a =="
    // it is 1, so a message beginning "condition:2:" becomes "condition:1:".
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

// Lua aborts the process once this returns, so the log line is the last trace of the error.
int panicked(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    engine::Log::error(std::string("對話腳本直譯器在保護之外出錯: ") +
                       (message ? message : "an error that is not a text"));
    return 0;
}

struct CompileJob {
    std::string_view source;
    const char* chunkName;
    int ref = LUA_NOREF;
};

// Leaves nil on success, else the message.
int compileChunk(lua_State* L) {
    auto* job = static_cast<CompileJob*>(lua_touserdata(L, 1));
    // The message is returned as a plain result, not raised; compile() tells the cases apart by
    // ref, which then stays LUA_NOREF.
    if (luaL_loadbufferx(L, job->source.data(), job->source.size(), job->chunkName, "t") != LUA_OK)
        return 1;
    job->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushnil(L);
    return 1;
}

// Runs the chunk (argument 1) in a fresh environment over the globals and returns its first
// result. The chunk's environment is put back afterwards: the same chunk may run inside itself
// through a registered function.
int runInOwnEnvironment(lua_State* L) {
    lua_createtable(L, 0, 0);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kEnvironmentMetatable);
    lua_setmetatable(L, 2);
    // The first upvalue of a loaded chunk is its _ENV. The old one is saved at index 3 before the
    // fresh table at index 2 replaces it.
    lua_getupvalue(L, 1, 1);
    lua_pushvalue(L, 2);
    lua_setupvalue(L, 1, 1);
    lua_pushvalue(L, 1);
    // An inner protected call, so that the restore below also happens when the chunk fails; the
    // error is raised again afterwards.
    const int status = lua_pcall(L, 0, 1, 0);
    lua_pushvalue(L, 3);
    lua_setupvalue(L, 1, 1);
    if (status != LUA_OK)
        return lua_error(L);
    return 1;
}

int defineFunction(lua_State* L) {
    const auto* name = static_cast<const std::string*>(lua_touserdata(L, 1));
    lua_pushglobaltable(L);
    lua_pushlstring(L, name->data(), name->size());
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, callNative, 1);
    lua_rawset(L, -3);
    return 0;
}

int removeFunction(lua_State* L) {
    const auto* name = static_cast<const std::string*>(lua_touserdata(L, 1));
    lua_pushglobaltable(L);
    lua_pushlstring(L, name->data(), name->size());
    lua_pushnil(L);
    lua_rawset(L, -3);
    return 0;
}

int openInProtection(lua_State* L) {
    lua_pop(L, 1);
    return openSandbox(L);
}

}  // namespace

// The count hook sees interpreter instructions but not the work inside a C function, so this pair
// lets pattern code charge its steps itself.
const PatternBudget ScriptEngine::Impl::patternBudget{&ScriptEngine::Impl::charge,
                                                      &ScriptEngine::Impl::stop};

ScriptEngine::Impl& ScriptEngine::Impl::of(lua_State* L) {
    // The allocator's user data is the Impl, given to lua_newstate() in open(). The Impl must
    // therefore keep its address while L lives.
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<Impl*>(ud);
}

void* ScriptEngine::Impl::allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize) {
    Impl& impl = *static_cast<Impl*>(ud);
    // For a new block Lua passes a type code in oldSize, not a size.
    const std::size_t old = ptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(ptr);
        impl.memoryUsed -= old;
        return nullptr;
    }
    // Lua relies on shrinking to succeed, so just growth is refused, and only while enforceMemory
    // is set. Growing a block from 100 to 160 bytes with 1000 in use tests 1060 against
    // memoryBytes and adds 60 to allocatedInRun. That sum does not fall when memory is freed, so a
    // loop that allocates and drops blocks reaches its ceiling too.
    if (impl.enforceMemory && newSize > old) {
        if (impl.memoryUsed - old + newSize > impl.limits.memoryBytes ||
            impl.allocatedInRun + (newSize - old) > impl.limits.allocatedBytes)
            return nullptr;
        impl.allocatedInRun += newSize - old;
    }
    void* grown = std::realloc(ptr, newSize);
    if (grown)
        impl.memoryUsed = impl.memoryUsed - old + newSize;
    return grown;
}

void ScriptEngine::Impl::countHook(lua_State* L, lua_Debug*) {
    Impl& impl = of(L);
    // Counting goes in steps of 1000: with a limit of 2500 and no other charges, the run stops at
    // the third firing, when spent is 3000.
    impl.spent += kHookStep;
    if (impl.exhausted || impl.spent > impl.limits.instructions)
        stop(L);
}

bool ScriptEngine::Impl::charge(lua_State* L, std::uint64_t steps) {
    Impl& impl = of(L);
    impl.spent += steps;
    if (impl.spent > impl.limits.instructions)
        impl.exhausted = true;
    return !impl.exhausted;
}

int ScriptEngine::Impl::stop(lua_State* L) {
    Impl& impl = of(L);
    // Raising once is not enough: the nearest protected call, such as that of a nested run,
    // catches the error and the outer code would go on.
    impl.exhausted = true;
    // From now on every instruction fails as well.
    lua_sethook(L, &Impl::countHook, LUA_MASKCOUNT, 1);
    return luaL_error(L, "stopped after %I instructions (the budget of one script run)",
                      static_cast<lua_Integer>(impl.limits.instructions));
}

bool ScriptEngine::Impl::open() {
    L = lua_newstate(&Impl::allocate, this);
    if (!L)
        return false;
    lua_atpanic(L, panicked);
    // The hook is set after this, so opening the sandbox does not count; on failure L goes back to
    // null, the sign other methods test for.
    if (!protect(openInProtection, nullptr, "the sandbox")) {
        lua_close(L);
        L = nullptr;
        return false;
    }
    lua_sethook(L, &Impl::countHook, LUA_MASKCOUNT, kHookStep);
    return true;
}

bool ScriptEngine::Impl::protect(lua_CFunction function, void* data, std::string_view what) {
    // Lua calls that allocate can raise an error, which outside a protected call would end in
    // panicked().
    lua_pushcfunction(L, function);
    lua_pushlightuserdata(L, data);
    if (lua_pcall(L, 1, 0, 0) == LUA_OK)
        return true;
    const char* message = lua_tostring(L, -1);
    engine::Log::error("對話腳本直譯器無法處理 " + std::string(what) + ": " +
                       (message ? message : "an error that is not a text"));
    lua_pop(L, 1);
    return false;
}

const CompiledChunk& ScriptEngine::Impl::compile(std::string_view code, bool isCondition) {
    // The same text compiles differently as a condition and as a script, hence two caches.
    // Failures are cached with their message too, so a broken text is compiled once yet reported
    // at every attempt to run it.
    StringMap<CompiledChunk>& cache = isCondition ? conditions : scripts;
    if (auto it = cache.find(code); it != cache.end())
        return it->second;
    const std::string source = isCondition ? conditionSource(code) : std::string(code);
    CompileJob job{source, isCondition ? "=condition" : "=script"};
    CompiledChunk compiled;
    lua_pushcfunction(L, compileChunk);
    lua_pushlightuserdata(L, &job);
    const int status = lua_pcall(L, 1, 1, 0);
    if (status == LUA_OK && job.ref != LUA_NOREF) {
        compiled.ref = job.ref;
    } else {
        const char* message = lua_tostring(L, -1);
        compiled.error = message ? message : "cannot be compiled";
        if (isCondition)
            compiled.error = clampConditionLine(compiled.error, code);
    }
    lua_pop(L, 1);
    return cache.emplace(std::string(code), std::move(compiled)).first->second;
}

void ScriptEngine::Impl::fail(std::string_view kind, std::string_view where, std::string message) {
    lastError = std::move(message);
    engine::Log::error("對話" + std::string(kind) + "錯誤（" + std::string(where) +
                       "）: " + lastError);
}

// Leaves the run's first result on the stack when it succeeds.
bool ScriptEngine::Impl::execute(const CompiledChunk& compiled, std::string_view kind,
                                 std::string_view where) {
    if (compiled.ref == LUA_NOREF) {
        fail(kind, where, compiled.error);
        return false;
    }
    // A registered function may start another run inside this one. Nested runs share the outer
    // budget, as the counters restart at depth 0 alone. The hook is set again because stop()
    // leaves it firing on each instruction.
    if (depth == 0) {
        spent = 0;
        allocatedInRun = 0;
        exhausted = false;
        enforceMemory = true;
        lua_sethook(L, &Impl::countHook, LUA_MASKCOUNT, kHookStep);
    }
    ++depth;
    lua_pushcfunction(L, runInOwnEnvironment);
    lua_rawgeti(L, LUA_REGISTRYINDEX, compiled.ref);
    const int status = lua_pcall(L, 1, 1, 0);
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
    // Kept by address, so the state has to outlive the engine; it is set first because
    // compileDatabase() reads the database through it.
    impl_->state = &state;
    impl_->limits = limits;
    if (!impl_->open()) {
        engine::Log::error("對話腳本直譯器無法啟動");
        return;
    }
    compileDatabase();
}

ScriptEngine::~ScriptEngine() {
    // L is null after a failed start. Closing here, before impl_ is destroyed, matters because
    // lua_close() frees its blocks through Impl::allocate.
    if (impl_->L)
        lua_close(impl_->L);
}

void ScriptEngine::compileDatabase() {
    for (const Conversation& conversation : impl_->state->database().conversations) {
        for (const DialogueEntry& entry : conversation.entries) {
            // Compile errors are stored silently here and logged when the entry runs.
            if (!isBlank(entry.conditions))
                impl_->compile(entry.conditions, true);
            if (!isBlank(entry.script))
                impl_->compile(entry.script, false);
        }
    }
}

std::size_t ScriptEngine::compiledCount() const {
    return impl_->conditions.size() + impl_->scripts.size();
}

bool ScriptEngine::condition(std::string_view code, std::string_view where) {
    if (isBlank(code))
        return true;
    if (!impl_->L)
        return false;
    if (!impl_->execute(impl_->compile(code, true), "條件", where))
        return false;
    // As in Lua, just nil and false fail; 0 and an empty text hold.
    const bool holds = lua_toboolean(impl_->L, -1) != 0;
    lua_pop(impl_->L, 1);
    return holds;
}

bool ScriptEngine::run(std::string_view code, std::string_view where) {
    if (isBlank(code))
        return true;
    if (!impl_->L)
        return false;
    if (!impl_->execute(impl_->compile(code, false), "腳本", where))
        return false;
    lua_pop(impl_->L, 1);
    return true;
}

std::string ScriptEngine::checkCondition(std::string_view code) {
    return isBlank(code)
               ? std::string()
               : clampConditionLine(compileMessage(conditionSource(code), "=condition"), code);
}

std::string ScriptEngine::checkScript(std::string_view code) {
    return isBlank(code) ? std::string() : compileMessage(code, "=script");
}

bool ScriptEngine::acceptsName(std::string_view name) {
    return isIdentifier(name) && !sandboxNames().contains(name);
}

bool ScriptEngine::registerFunction(const std::string& name, NativeFunction function) {
    if (!acceptsName(name)) {
        engine::Log::error("無法登記對話腳本函式 '" + name +
                           "': the name is not an identifier or belongs to the sandbox");
        return false;
    }
    if (!impl_->L || !function)
        return false;
    // The Lua global comes first: when that fails, functions stays as it was. Registering a name
    // again replaces its function.
    if (!impl_->protect(defineFunction, const_cast<std::string*>(&name), "function " + name))
        return false;
    impl_->functions[name] = std::make_shared<NativeFunction>(std::move(function));
    return true;
}

void ScriptEngine::unregisterFunction(std::string_view name) {
    auto it = impl_->functions.find(name);
    if (it == impl_->functions.end())
        return;
    // The view may point into the key that erase() frees, so the name is copied first.
    std::string owned(name);
    impl_->functions.erase(it);
    impl_->protect(removeFunction, &owned, "function " + owned);
}

bool ScriptEngine::hasFunction(std::string_view name) const {
    return impl_->functions.contains(name);
}

const std::string& ScriptEngine::lastError() const {
    return impl_->lastError;
}

}  // namespace dialogue
