// Hostile content against the script sandbox: every script here once hung the game, aborted
// it, or broke the scripts that ran after it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "Fixture.h"
#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngine.h"
#include "dialogue/save/SaveSlots.h"
#include "engine/core/Log.h"
#include "engine/prefs/Database.h"

namespace dialogue {
namespace {

namespace fs = std::filesystem;

// The engine sits behind a unique_ptr, unlike an ordinary member, so that a test can destroy it in
// the middle of its body and see whether destruction finishes. Each test gets its own state and
// engine, so the damage one test does cannot reach another.
class Sandbox : public ::testing::Test {
  protected:
    // The fixture's members are built before SetUp runs, so clearing here also drops whatever
    // loading the database or building the engine logged. The log is shared by the whole process;
    // without this, a later search of it could find a line from an earlier test.
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
    }

    DialogueState state{testing::fixtureDatabase()};
    std::unique_ptr<ScriptEngine> scripts = std::make_unique<ScriptEngine>(state);
};

// Lua marks an object for finalisation when setmetatable sees a __gc field, whatever its value.
// That is why the second script starts with `__gc = false` and swaps in the loop later: refusing
// function values alone would let it through. The third keeps its object in a global, to outlive
// the statement that made it.
TEST_F(Sandbox, FinalisersCannotBeInstalledSoDestructionFinishes) {
    const char* hostile[] = {
        "setmetatable({}, {__gc = function() while true do end end})",
        "local mt = {__gc = false} setmetatable({}, mt) mt.__gc = function() while 1 do end end",
        "Keep = setmetatable({}, {__gc = function() while true do end end})",
    };
    for (const char* code : hostile) {
        EXPECT_FALSE(scripts->run(code, "finaliser")) << code;
        EXPECT_NE(scripts->lastError().find("__gc"), std::string::npos) << scripts->lastError();
    }
    scripts.reset();  // hung forever while a looping finaliser was pending
    SUCCEED();
}

// A Lua count hook only fires on interpreted instructions, so work done inside a library function
// such as string.find does not advance it. These cases require error handlers and pattern matching
// to draw on the same budget as plain loops, which is why each must end with the same
// "instructions" message.
TEST_F(Sandbox, TheBudgetStopsErrorHandlersAndPatternMatching) {
    // Five lazy wildcards over 3000 letters with no 'b' make a backtracking matcher try every way
    // to split the text, in the order of 3000 to the fifth power. The last case uses no pattern:
    // comparing 4096 letters at each of some 8.4 million positions comes to about 34 billion
    // comparisons.
    const char* runaway[] = {
        "xpcall(function() while true do end end, function() while true do end end)",
        "xpcall(error, function() while true do end end)",
        "while true do xpcall(function() while true do end end, function() return 1 end) end",
        "while true do pcall(error) end",
        "string.find(string.rep('a', 3000), '.-.-.-.-.-b')",
        "local s = string.rep('a', 3000) s:match('.-.-.-.-.-b')",
        "for _ in string.gmatch(string.rep('a', 3000), '.-.-.-.-b') do end",
        "string.gsub(string.rep('a', 3000), '.-.-.-.-b', '')",
        "string.find(string.rep('a', 1 << 23), string.rep('a', 1 << 12) .. 'b', 1, true)",
    };
    for (const char* code : runaway) {
        // Several of these scripts loop around pcall or xpcall. If the stop were an ordinary error
        // they would catch it and go on, so a false result here shows that it gets past the
        // script's own handlers.
        EXPECT_FALSE(scripts->run(code, "runaway")) << code;
        EXPECT_NE(scripts->lastError().find("instructions"), std::string::npos)
            << code << ": " << scripts->lastError();
    }
    EXPECT_FALSE(scripts->condition("xpcall(error, function() while true do end end)", "cond"));
    // Handlers must be limited, not disabled: xpcall returns false and then the handler's result,
    // so select(2, ...) yields 'seen'.
    EXPECT_TRUE(
        scripts->condition("select(2, xpcall(error, function(m) return 'seen' end)) "
                           "== 'seen'",
                           "a handler that returns still works"));
}

// Strings rebuilt ever longer stay far under the memory ceiling while the allocator churns
// through gigabytes: the run is stopped by what it allocated in all, and the next one runs.
TEST_F(Sandbox, ARunThatKeepsAllocatingIsStoppedByAllItAllocated) {
    // Each pass appends the current length, so 'x' becomes 'x1', then 'x12'. The string grows by a
    // few bytes while every pass copies all of it, so the total allocated rises with the square of
    // its length.
    EXPECT_FALSE(scripts->run("local s = 'x' while true do s = s .. #s end", "churn"));
    // The message has to name memory, so the allocation total must run out before the instruction
    // budget does.
    EXPECT_NE(scripts->lastError().find("memory"), std::string::npos) << scripts->lastError();
    EXPECT_TRUE(scripts->run("Variable[\"BestSelect\"] = 2", "after the churn"));
    EXPECT_EQ(state.asInt("BestSelect"), 2);
}

// Matching that counts against the budget still has to give the results of the standard Lua
// functions, including their errors for malformed patterns.
TEST_F(Sandbox, PatternFunctionsKeepTheirMeaning) {
    struct Case {
        const char* condition;
    };
    // Each text must evaluate to true. Comparing a call with == keeps just its first result, so
    // select(2, ...) is used to reach an end position or a replacement count. The start positions
    // probe the edges: on 'abc', 4 is one past the end and still matches an empty pattern there,
    // while 10 gives nil. In gmatch, starting 'one two' at 4 lands on the space, leaving only
    // 'two'.
    const Case cases[] = {
        {"string.find('hello world', 'o w') == 5"},
        {"select(2, string.find('hello world', 'o w')) == 7"},
        {"string.find('a.b', '.', 1, true) == 2"},
        {"string.find('abc', 'b', -1) == nil"},
        {"string.find('abc', '', 10) == nil"},
        {"string.find('abc', '', 4) == 4"},
        {"string.match('key = value', '(%w+)%s*=%s*(%w+)') == 'key'"},
        {"select(2, string.match('key = value', '(%w+)%s*=%s*(%w+)')) == 'value'"},
        {"string.match('  trim me  ', '^%s*(.-)%s*$') == 'trim me'"},
        {"string.match('hello', '()ll()') == 3"},
        {"string.match('THE (quick) fox', '%((%a+)%)') == 'quick'"},
        {"string.match('f(a(b)c)d', '%b()') == '(a(b)c)'"},
        {"string.match('THE (quick) fox', '%f[%a]%a+', 5) == 'quick'"},
        {"string.match('xabcabc', '(abc)%1') == 'abc'"},
        {"string.match('abcabd', '(abc)%1') == nil"},
        {"string.match('x = 12', '[%d]+') == '12'"},
        {"string.match('a-z', '[a%-z]+') == 'a-z'"},
        {"string.match(']', '[]]') == ']'"},
        {"string.match('abc', '[^a]+') == 'bc'"},
        {"string.match('aaa', 'a-b') == nil"},
        {"string.match('aaab', 'a-b') == 'aaab'"},
        {"string.match('color colour', 'colou?r', 2) == 'colour'"},
        {"string.match('end$', 'd%$$') == 'd$'"},
        {"string.match('abc', '^b') == nil"},
        {"string.gsub('hello world', 'o', '0') == 'hell0 w0rld'"},
        {"select(2, string.gsub('hello world', 'o', '0')) == 2"},
        {"string.gsub('hello world', '(%w+)', '<%1>') == '<hello> <world>'"},
        {"string.gsub('hello', '', '-') == '-h-e-l-l-o-'"},
        {"string.gsub('abc', '%w', '%0%0', 2) == 'aabbc'"},
        {"string.gsub('$name is $age', '%$(%w+)', {name = '阿明', age = 7}) == '阿明 is 7'"},
        {"string.gsub('a b', '%w', function(c) return c:upper() end) == 'A B'"},
        {"string.gsub('a b', '%w', function(c) end) == 'a b'"},
        {"string.gsub('abc', '^a', 'x') == 'xbc'"},
        {"('x'):rep(3):gsub('x', 'y') == 'yyy'"},
        {"(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do "
         "t[#t + 1] = k .. v end return table.concat(t, ';') end)() == 'a1;b2'"},
        {"(function() local n = 0 for _ in ('abc'):gmatch('') do n = n + 1 end return n end)() "
         "== 4"},
        {"(function() local t = {} for w in ('one two'):gmatch('%a+', 4) do t[#t + 1] = w end "
         "return table.concat(t, ',') end)() == 'two'"},
        {"not pcall(string.find, 'a', '%')"},
        {"not pcall(string.find, 'a', '[a')"},
        {"not pcall(string.find, 'a', '(a')"},
        {"not pcall(string.gsub, 'a', 'a', '%2')"},
        {"not pcall(string.match, 'a', '%f')"},
        {"not pcall(string.gsub, 'a', 'a', true)"},
    };
    // A condition is false both when its expression is false and when it raised an error, so the
    // last error is printed to help tell the two apart.
    for (const Case& c : cases)
        EXPECT_TRUE(scripts->condition(c.condition, "pattern"))
            << c.condition << ": " << scripts->lastError();
}

// Both spellings of the globals table are tried, and the results of the two runs are ignored:
// refusing the script is as acceptable as containing it. What matters is that a name registered
// from C++ afterwards is not caught by the planted __newindex.
TEST_F(Sandbox, AMetatableOnTheGlobalsDoesNotStopLaterRegistrations) {
    scripts->run("setmetatable(_G, {__newindex = function() error('no new names') end})",
                 "globals");
    scripts->run("setmetatable(_ENV, {__newindex = function() error('no new names') end})",
                 "globals");
    std::vector<std::string> renamed;
    ASSERT_TRUE(scripts->registerTypedFunction(
        "ChangeActorName", [&](const std::string& actor, const std::string& name) {
            renamed.push_back(actor + "=" + name);
        }));
    EXPECT_TRUE(scripts->run("ChangeActorName('manager', '王組長')", "call"));
    EXPECT_EQ(renamed, std::vector<std::string>{"manager=王組長"});
}

TEST_F(Sandbox, NothingOneRunChangesReachesTheNext) {
    // The attempts differ in what they reach: global names, the library tables, the metatable
    // shared by all strings, and the metatables behind Variable, Quest and Actor. rawset skips
    // __newindex, so on a shared table it would plant a field that hides the stored value from
    // later reads. Whether an attempt fails is not checked, only what the next run sees.
    const char* vandalism[] = {
        "Variable = nil",
        "Quest = nil Actor = nil print = nil",
        "string.rep = nil",
        "string = nil",
        "table.concat = nil math.floor = nil",
        "getmetatable('').__index = nil",
        "getmetatable('').__index = {}",
        "setmetatable(Quest, {__newindex = function() end})",
        "getmetatable(Quest).__newindex = function() end",
        "rawset(Quest, 'note1-1', 'success')",
        "rawset(Variable, 'BestSelect', 99)",
        "getmetatable(Actor['manager']).__index = function() return 'x' end",
        "Helper = 1",
        "_G.Variable = nil",
        "getmetatable(_ENV).__index.Variable = nil",
    };
    for (const char* code : vandalism)
        scripts->run(code, "vandal");

    EXPECT_TRUE(scripts->condition("Variable['BestSelect'] == 0", "after")) << scripts->lastError();
    // string.rep goes through the global table and ('a'):rep through the string metatable, so each
    // form can break without the other.
    EXPECT_TRUE(scripts->condition("string.rep('a', 2) == 'aa' and ('a'):rep(2) == 'aa'", "after"))
        << scripts->lastError();
    EXPECT_TRUE(
        scripts->condition("table.concat({1, 2}) == '12' and math.floor(1.5) == 1", "after"))
        << scripts->lastError();
    EXPECT_TRUE(scripts->condition("Helper == nil", "after")) << scripts->lastError();
    EXPECT_TRUE(scripts->condition("Actor['manager']['Display Name'] == '組長'", "after"))
        << scripts->lastError();
    EXPECT_TRUE(scripts->run("Quest['note1-1'] = 'success' print('still here')", "after"))
        << scripts->lastError();
    // The quest is read from the state itself, because a __newindex left as an empty function
    // would let the script succeed while its write was lost.
    EXPECT_EQ(state.questState("note1-1"), QuestState::Success);
    EXPECT_TRUE(scripts->condition("Quest['note1-1'] == 'success'", "after"));
    EXPECT_EQ(state.asInt("BestSelect"), 0);
}

TEST_F(Sandbox, TheDatabaseIsCompiledWhenTheEngineIsMade) {
    // Sets, because a text shared by several entries is compiled once. Conditions and scripts are
    // counted apart, so the same text used as both would count twice.
    std::set<std::string> conditions, bodies;
    for (const Conversation& c : state.database().conversations) {
        for (const DialogueEntry& e : c.entries) {
            if (!e.conditions.empty())
                conditions.insert(e.conditions);
            if (!e.script.empty())
                bodies.insert(e.script);
        }
    }
    // With no conditions in the data, the check below that evaluating known ones compiles nothing
    // would pass without testing anything.
    ASSERT_FALSE(conditions.empty());
    EXPECT_EQ(scripts->compiledCount(), conditions.size() + bodies.size());
    for (const std::string& c : conditions)
        scripts->condition(c, "known");
    EXPECT_EQ(scripts->compiledCount(), conditions.size() + bodies.size());
    // This text must not occur as a condition in the fixture data, or the count would stay the
    // same instead of rising by one.
    scripts->condition("Variable['BestSelect'] == 7", "new");
    EXPECT_EQ(scripts->compiledCount(), conditions.size() + bodies.size() + 1);
}

// Count is shared by the functions within a run, so bump turns 1 into 2, but it is gone in the
// next run. Only what is written to Variable lasts.
TEST_F(Sandbox, GlobalsOfARunAreItsOwn) {
    EXPECT_TRUE(
        scripts->run("Count = 1 local function bump() Count = Count + 1 end bump() "
                     "Variable['Seen'] = Count",
                     "first"));
    EXPECT_EQ(state.asInt("Seen"), 2);
    EXPECT_TRUE(scripts->condition("Count == nil", "second"));
    // Scripts may either see a globals table or have none; both are accepted.
    EXPECT_TRUE(scripts->condition("type(_G) == 'table' or _G == nil", "second"));
}

TEST_F(Sandbox, NonFiniteNumbersAreRefusedAtTheWriteSoTheSlotLoadsBack) {
    const char* writes[] = {
        "Variable['Broken'] = 1/0",
        "Variable['Broken'] = -1/0",
        "Variable['Broken'] = 0/0",
        "Actor['manager']['Age'] = math.huge",
    };
    for (const char* code : writes) {
        EXPECT_FALSE(scripts->run(code, "non-finite")) << code;
        EXPECT_NE(scripts->lastError().find("finite"), std::string::npos) << scripts->lastError();
    }
    // The state refuses such numbers itself, so C++ callers meet the same rule as scripts.
    EXPECT_FALSE(state.setVariable("Broken", Variant::ofNumber(1.0 / 0.0)));
    EXPECT_FALSE(state.setActorField("manager", "Age", Variant::ofNumber(0.0 / 0.0)));
    EXPECT_EQ(state.variable("Broken"), nullptr);
    EXPECT_EQ(state.actorField("manager", "Age")->integer(), 48);
    EXPECT_TRUE(engine::Log::contains("non-finite"));
    EXPECT_TRUE(scripts->run("Variable['Fine'] = 0.5", "finite"));

    // The process id keeps test processes running side by side out of each other's folder; a
    // leftover from an earlier process with the same id is removed first.
    const fs::path folder =
        fs::temp_directory_path() / ("casebook-sandbox-" + std::to_string(::getpid()) + "-slot");
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        // The inner scope closes the database before its folder is deleted.
        auto database = engine::Database::open(folder / "casebook.db");
        ASSERT_NE(database, nullptr);
        SaveSlots slots(*database);
        ASSERT_TRUE(slots.save(1, state));
        // A second, fresh state is loaded, so 'Fine' can only come from the slot. 0.5 is exact in
        // binary, which allows the comparison by equality.
        DialogueState loaded(testing::fixtureDatabase());
        EXPECT_EQ(slots.load(1, loaded), SaveSlots::LoadResult::Loaded);
        EXPECT_EQ(loaded.asNumber("Fine"), 0.5);
    }
    fs::remove_all(folder);
}

// Outer starts a run while another is in progress. The inner failure comes back as the bool that
// run returns, and Outer hands it to the script as a plain value, so the outer run carries on and
// succeeds.
TEST_F(Sandbox, AFailureInsideANestedRunStaysThere) {
    scripts->registerTypedFunction("Refuse", []() -> int { throw std::runtime_error("no"); });
    scripts->registerTypedFunction("Outer", [this] { return scripts->run("Refuse()", "inner"); });
    EXPECT_TRUE(scripts->run("Variable['Inner'] = Outer()", "outer")) << scripts->lastError();
    EXPECT_FALSE(state.asBool("Inner"));
    EXPECT_TRUE(engine::Log::contains("Refuse: no"));
}

TEST_F(Sandbox, NoScriptStopsTheProcess) {
    // These go wrong in different places: turning an error value into text raises another error,
    // `f() + 1` is no tail call and so deepens the stack, 1 << 40 asks for a terabyte, and __close
    // loops while the scope is being left. The coroutine line is valid in plain Lua, so it fails
    // only because the sandbox refuses it.
    const char* hostile[] = {
        "error(setmetatable({}, {__tostring = function() error('again') end}))",
        "error()",
        "local function f() return f() + 1 end f()",
        "local t = setmetatable({}, {__index = function(t, k) return t[k] end}) return t.x",
        "string.rep('x', 1 << 40)",
        "print(setmetatable({}, {__tostring = function() return {} end}))",
        "local x <close> = setmetatable({}, {__close = function() while true do end end})",
        "coroutine.wrap(function() end)()",
        "string.format('%d', 1.5)",
    };
    for (const char* code : hostile)
        EXPECT_FALSE(scripts->run(code, "hostile")) << code;
    EXPECT_TRUE(scripts->condition("1 + 1 == 2", "after"));
}

}  // namespace
}  // namespace dialogue
