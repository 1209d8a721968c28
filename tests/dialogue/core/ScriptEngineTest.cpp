/*
 * Checks how scripts and dialogue state meet: a condition or script enters the engine as text,
 * reads and writes variables, quests and actors through Lua tables, and its effect is then read
 * back from the DialogueState. Failures come back as false, with a message in lastError and the
 * log, rather than as C++ exceptions. C++ functions join in by registration, which also decides
 * the argument types a script must pass. The compile checks need no engine, and the last test uses
 * the state without one.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngine.h"
#include "engine/core/Log.h"

namespace dialogue {
namespace {

class Scripts : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
    }

    // The state must be declared before the engine: members are built in declaration order, and
    // the engine is constructed from the state.
    DialogueState state{testing::fixtureDatabase()};
    ScriptEngine scripts{state};
};

TEST_F(Scripts, ConditionsReadTheStoreQuestsAndActors) {
    struct Case {
        const char* condition;
        bool holds;
    };
    // An empty or blank condition holds, so an entry without one is open. The case ending in a Lua
    // comment matters because anything the engine put after the condition on the same line would
    // be swallowed by that comment. An unknown variable reads as nil instead of raising an error.
    const Case cases[] = {
        {"", true},
        {"  ", true},
        {"Variable[\"BestSelect\"] == 0", true},
        {"Variable[\"BestSelect\"] == 1", false},
        {"Variable[\"Greeting\"] == \"早安\"", true},
        {"Variable[\"Presentation\"]", false},
        {"not Variable[\"Presentation\"] and Variable[\"Pi\"] > 3", true},
        {"Variable[\"stage1-1\"] == 0 -- the restart signal is clear", true},
        {"Quest[\"report001\"] == \"active\"", true},
        {"Quest[\"note1-1\"] == \"unassigned\"", true},
        {"Actor[\"manager\"][\"Display Name\"] == \"組長\"", true},
        {"Actor[\"manager\"][\"Age\"] > 40", true},
        {"Variable[\"Nope\"] == nil", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scripts.condition(c.condition, "test"), c.holds) << c.condition;
}

// BestSelect starts at 0, so adding 2 shows that a script reads the stored value before writing
// it. The quest state is accepted as "Success" although scripts read states back in lower case.
TEST_F(Scripts, ScriptsWriteTheStoreQuestsAndActors) {
    EXPECT_TRUE(scripts.run(R"(
        Variable["BestSelect"] = Variable["BestSelect"] + 2
        Variable["Presentation"] = true
        Variable["Fresh"] = "new"
        Quest["note1-1"] = "Success"
        Actor["manager"]["Display Name"] = "王組長"
        Actor["Stranger"]["Display Name"] = "路人"
    )",
                            "test"));
    EXPECT_EQ(state.asInt("BestSelect"), 2);
    EXPECT_TRUE(state.asBool("Presentation"));
    EXPECT_EQ(state.asText("Fresh"), "new");
    EXPECT_EQ(state.questState("note1-1"), QuestState::Success);
    EXPECT_EQ(state.displayName("manager"), "王組長");
    EXPECT_EQ(state.displayName("Stranger"), "路人");
}

TEST_F(Scripts, ErrorsAreLoggedWithThePlaceAndNeverEscape) {
    // The second argument is a label for the place the script came from; it has to turn up in the
    // log so that a writer can find the entry.
    EXPECT_FALSE(scripts.run("Variable[\"x\"] = {}", "conversation 'T' entry 3 script"));
    EXPECT_TRUE(engine::Log::contains("conversation 'T' entry 3 script"));
    EXPECT_TRUE(engine::Log::contains("cannot hold a table"));
    EXPECT_FALSE(scripts.run("this is not lua", "entry 4"));
    EXPECT_TRUE(engine::Log::contains("entry 4"));
    // This one is incomplete and cannot compile, while the next compiles and fails only when
    // evaluated, by indexing nil. Both must come out as false.
    EXPECT_FALSE(scripts.condition("Variable[\"BestSelect\"] +", "entry 5 conditions"));
    EXPECT_FALSE(scripts.condition("Variable.x.y", "entry 6 conditions"));
    // "done" is not a quest state. The write is refused as a whole and leaves the quest as it was.
    EXPECT_FALSE(scripts.run("Quest[\"note1-1\"] = \"done\"", "entry 7"));
    EXPECT_EQ(state.questState("note1-1"), QuestState::Unassigned);
    EXPECT_FALSE(scripts.run("error('thrown by the writer')", "entry 8"));
    EXPECT_NE(scripts.lastError().find("thrown by the writer"), std::string::npos);
    // The interpreter is still usable afterwards.
    EXPECT_TRUE(scripts.condition("1 + 1 == 2", "after"));
}

TEST_F(Scripts, RegisteredFunctionsAreCalledWithTypedArgumentsUntilUnregistered) {
    std::vector<std::string> calls;
    // The parameter types of the lambda decide what a script must pass; the argument count and
    // types are checked before it is called.
    ASSERT_TRUE(scripts.registerTypedFunction(
        "ChangeActorName", [&](const std::string& actor, const std::string& name) {
            calls.push_back(actor + "=" + name);
            state.setActorField(actor, "Display Name", Variant::ofText(name));
        }));
    ASSERT_TRUE(scripts.registerTypedFunction("Twice", [](int n) { return n * 2; }));
    EXPECT_TRUE(scripts.hasFunction("ChangeActorName"));

    EXPECT_TRUE(scripts.run("ChangeActorName(\"manager\", \"王組長\")", "test"));
    EXPECT_EQ(calls, std::vector<std::string>{"manager=王組長"});
    EXPECT_EQ(state.displayName("manager"), "王組長");
    EXPECT_TRUE(scripts.condition("Twice(21) == 42", "test"));

    EXPECT_FALSE(scripts.run("ChangeActorName(\"manager\")", "arity"));
    EXPECT_NE(scripts.lastError().find("ChangeActorName takes 2 arguments, not 1"),
              std::string::npos);
    // Lua itself often turns numbers into text where text is wanted; registered functions do not
    // accept that. In the same way 1.5 is refused for an int below, not cut to 1.
    EXPECT_FALSE(scripts.run("ChangeActorName(\"manager\", 5)", "types"));
    EXPECT_NE(scripts.lastError().find("argument 2 must be a text, not an integer"),
              std::string::npos);
    EXPECT_FALSE(scripts.run("Twice(1.5)", "fraction"));

    scripts.unregisterFunction("ChangeActorName");
    EXPECT_FALSE(scripts.hasFunction("ChangeActorName"));
    EXPECT_FALSE(scripts.run("ChangeActorName(\"manager\", \"x\")", "gone"));
    // Still one call: neither the wrong count, the wrong type nor the call after unregistering
    // reached the lambda.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Scripts, AFunctionThatThrowsBecomesAScriptError) {
    // The return type is written out because a body that only throws would otherwise be deduced as
    // void.
    scripts.registerTypedFunction("Explode", []() -> int { throw std::runtime_error("boom"); });
    EXPECT_FALSE(scripts.run("Explode()", "test"));
    EXPECT_NE(scripts.lastError().find("Explode: boom"), std::string::npos);
}

TEST_F(Scripts, NamesOfTheSandboxCannotBeTakenOver) {
    // The first four names already belong to the sandbox. The others could not be written as a
    // call in a script: a keyword, a name starting with a digit and an empty one.
    for (const char* name : {"print", "Variable", "string", "pairs", "end", "9lives", ""})
        EXPECT_FALSE(scripts.registerTypedFunction(name, [] {})) << name;
    EXPECT_TRUE(scripts.condition("type(print) == 'function'", "test"));
}

TEST_F(Scripts, SandboxEscapesAreRefused) {
    const char* escapes[] = {
        "io.open('/etc/passwd')",
        "os.execute('true')",
        "load('return 1')()",
        "loadfile('/etc/passwd')",
        "dofile('/etc/passwd')",
        "require('os')",
        "string.dump(function() end)",
        "(''):dump()",
        "debug.getinfo(1)",
        "package.loadlib('libc.so.6', 'system')",
        "collectgarbage('stop')",
    };
    for (const char* code : escapes) {
        EXPECT_FALSE(scripts.run(code, "escape")) << code;
        // The message must mention nil, which shows that the function is absent. Otherwise a call
        // that was let through and failed for another reason, such as a missing file, would pass
        // the test. `(''):dump()` tries the same function by way of the string metatable.
        EXPECT_NE(scripts.lastError().find("nil"), std::string::npos)
            << code << ": " << scripts.lastError();
    }
}

TEST_F(Scripts, RunawayScriptsAreStoppedAndTheNextRunHasAFullBudget) {
    EXPECT_FALSE(scripts.run("while true do end", "loop"));
    EXPECT_NE(scripts.lastError().find("instructions"), std::string::npos);
    EXPECT_FALSE(
        scripts.run("while true do pcall(function() while true do end end) end", "caught loop"));
    EXPECT_FALSE(scripts.condition("(function() while true do end end)()", "loop condition"));
    // Doubling passes a gigabyte after 30 rounds, so this stops on memory long before the loop
    // uses many instructions.
    EXPECT_FALSE(scripts.run("local s = 'x' while true do s = s .. s end", "memory"));
    EXPECT_TRUE(
        scripts.run("local n = 0 for i = 1, 100000 do n = n + i end "
                    "Variable['Sum'] = n",
                    "honest work"));
    // 100000 * 100001 / 2 = 5000050000, which does not fit in 32 bits, so this also checks that
    // integers keep their full width. The script succeeds right after four stopped runs, so the
    // budget starts afresh each time.
    EXPECT_EQ(state.asInt("Sum"), 5000050000);
}

TEST_F(Scripts, BinaryChunksAreNotCompiled) {
    // An escape byte followed by "Lua" marks a precompiled chunk. Lua does not verify the bytecode
    // in one, so only source text is accepted.
    EXPECT_FALSE(scripts.run(std::string("\x1bLua\x54", 5), "binary"));
}

// An empty result means that the text compiles; otherwise it holds the message. An assignment is a
// statement, so it passes as a script and fails as a condition.
TEST(ScriptChecks, CompileWithoutRunning) {
    EXPECT_EQ(ScriptEngine::checkCondition("Variable[\"a\"] == 1"), "");
    EXPECT_EQ(ScriptEngine::checkScript("Variable[\"a\"] = 1"), "");
    EXPECT_NE(ScriptEngine::checkCondition("Variable[\"a\"] = 1"), "");
    EXPECT_NE(ScriptEngine::checkScript("if then"), "");
    EXPECT_EQ(ScriptEngine::checkScript(""), "");
}

TEST(DialogueStateReads, MissingAndWrongTypedReadsAreZeroFalseOrEmptyAndLoggedOnce) {
    engine::Log::setStderrEnabled(false);
    engine::Log::clear();
    DialogueState state(testing::fixtureDatabase());
    EXPECT_EQ(state.asInt("Greeting"), 0);
    EXPECT_EQ(state.asInt("Greeting"), 0);
    // Two wrong reads of the same variable leave one line, so a read repeated every frame does not
    // flood the log.
    EXPECT_EQ(engine::Log::count("'Greeting'"), 1u);
    EXPECT_FALSE(state.asBool("BestSelect"));
    EXPECT_EQ(state.asInt("Nowhere"), 0);
    EXPECT_FALSE(state.asBool("Nowhere"));
    EXPECT_EQ(state.asText("Nowhere"), "");
    EXPECT_EQ(state.asInt("Pi"), 0);  // 3.5 is no integer
    // A whole number stored as floating point still reads as an integer: 4.0 gives 4, where 3.5
    // gave 0.
    state.setVariable("Whole", Variant::ofNumber(4.0));
    EXPECT_EQ(state.asInt("Whole"), 4);
    EXPECT_EQ(state.asText("BestSelect"), "0");
    EXPECT_EQ(state.asNumber("Pi"), 3.5);
    EXPECT_EQ(state.questState("nobody"), QuestState::Unassigned);
    EXPECT_EQ(engine::Log::count("'nobody'"), 1u);

    state.setVariable("BestSelect", Variant::ofInt(5));
    state.setQuestState("note1-1", QuestState::Failure);
    state.setActorField("manager", "Display Name", Variant::ofText("x"));
    // Reset returns to the database's values. Changed entries get their initial value back, and
    // 'Whole', which the database does not have, disappears.
    state.reset();
    EXPECT_EQ(state.asInt("BestSelect"), 0);
    EXPECT_EQ(state.questState("note1-1"), QuestState::Unassigned);
    EXPECT_EQ(state.displayName("manager"), "組長");
    EXPECT_EQ(state.variable("Whole"), nullptr);
}

}  // namespace
}  // namespace dialogue
