/*
 * Follows a sequence from text to effect: the parser splits it into commands and errors, and the
 * sequencer carries the commands out on the nodes and components of a World. Commands run at once
 * until a Delay holds back the rest, which later calls to update release. play returns 0 when
 * nothing is left waiting, and otherwise an id for isPlaying and finish. A bad command is logged
 * and skipped, and those after it still run. Time moves only through update, so the tests need no
 * real waiting.
 */
#include <gtest/gtest.h>

#include "dialogue/SequenceCommand.h"
#include "dialogue/Sequencer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace dialogue {
namespace {

// A component with operations, as the game's controllers declare them.
class Probe : public engine::Component {
    // The macro declares the static Type() that is defined below the class.
    ENGINE_COMPONENT(Probe)
  public:
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping"); }
    void count(int n) { calls.push_back("count " + std::to_string(n)); }
    void say(const std::string& s) { calls.push_back("say " + s); }
};

// The description is built on the first call and kept for the life of the process, so the returned
// reference stays valid. The strings given to op are the names a sequence has to use; they differ
// from the C++ names in case.
const engine::ComponentType& Probe::Type() {
    static const engine::ComponentType type = engine::describe<Probe>("Probe")
                                                  .op("Ping", &Probe::ping)
                                                  .op("Count", &Probe::count)
                                                  .op("Say", &Probe::say);
    return type;
}

class Sequences : public ::testing::Test {
  protected:
    // Image_EXP starts active and Image_Coin inactive, so the tests can see a switch in either
    // direction. Inner is off itself and also sits under a parent that is off, so both flags must
    // change before it shows.
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        engine::Node* alert = world.createNode("Alert Panel");
        coin = alert->addChild("Image_Coin");
        exp = alert->addChild("Image_EXP");
        coin->setActive(false);
        hidden = world.createNode("Hidden");
        hidden->setActive(false);
        inner = hidden->addChild("Inner");
        inner->setActive(false);
        probe = world.createNode("Probe")->addComponent<Probe>();
    }

    engine::World world;
    Sequencer sequencer{world};
    engine::Node* coin = nullptr;
    engine::Node* exp = nullptr;
    engine::Node* hidden = nullptr;
    engine::Node* inner = nullptr;
    Probe* probe = nullptr;
};

TEST_F(Sequences, TheFourAlertIconTextsSwitchTheIcons) {
    // Zero, because without a Delay everything has run before play returns.
    EXPECT_EQ(sequencer.play("SetActive(Image_EXP, false);"), 0);
    EXPECT_EQ(sequencer.play("SetActive(Image_Coin, true);"), 0);
    EXPECT_FALSE(exp->activeSelf());
    EXPECT_TRUE(coin->activeSelf());
    sequencer.play("SetActive(Image_EXP, true);");
    sequencer.play("SetActive(Image_Coin, false);");
    EXPECT_TRUE(exp->activeSelf());
    EXPECT_FALSE(coin->activeSelf());
    // This text begins every logged sequence error, so its absence means that no command failed.
    EXPECT_FALSE(engine::Log::contains("序列指令錯誤"));
}

TEST_F(Sequences, SetActiveFindsNodesInsideHiddenParents) {
    sequencer.play("SetActive(Inner, true)");
    // The command sets the node's own flag; the node stays out of sight until its parent is active
    // too.
    EXPECT_TRUE(inner->activeSelf());
    EXPECT_FALSE(inner->activeInHierarchy());
    // Without a second argument SetActive switches the node on.
    sequencer.play("SetActive(Hidden)");
    EXPECT_TRUE(inner->activeInHierarchy());
}

TEST_F(Sequences, DelayHoldsBackTheCommandsAfterIt) {
    const int id = sequencer.play(
        "SetActive(Image_Coin, true); Delay(1); SetActive(Image_Coin, "
        "false); Delay(0.5); SetActive(Image_EXP, false)");
    ASSERT_NE(id, 0);
    EXPECT_TRUE(coin->activeSelf());
    // 0.75 falls short of the first delay and the next 0.25 completes it, which starts the second
    // delay of 0.5. These fractions are exact in binary, so the sums reach the limits without
    // rounding.
    sequencer.update(0.75f);
    EXPECT_TRUE(coin->activeSelf());
    sequencer.update(0.25f);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(exp->activeSelf());
    EXPECT_TRUE(sequencer.isPlaying(id));
    sequencer.update(0.5f);
    EXPECT_FALSE(exp->activeSelf());
    EXPECT_FALSE(sequencer.isPlaying(id));
}

TEST_F(Sequences, FinishingRunsWhatIsLeftAtOnce) {
    const int id = sequencer.play(
        "Delay(5); SetActive(Image_EXP, false); Delay(5); "
        "SetActive(Image_Coin, true)");
    // finish drops both delays but not the commands behind them, so the scene ends as if the
    // sequence had played out.
    sequencer.finish(id);
    EXPECT_FALSE(exp->activeSelf());
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_FALSE(sequencer.isPlaying(id));
}

TEST_F(Sequences, RegisteredCommandsRunUntilUnregistered) {
    std::vector<std::vector<std::string>> seen;
    ASSERT_TRUE(sequencer.registerCommand(
        "Shake", [&](const std::vector<std::string>& args, std::string& problem) {
            // A handler reports failure by returning false and filling in `problem`; the sequencer
            // adds the label given to play and logs it. Checking the arguments is the handler's
            // task, so Shake() with none still reaches it.
            seen.push_back(args);
            if (args.size() != 1) {
                problem = "Shake takes a strength";
                return false;
            }
            return true;
        }));
    // Built-in command names cannot be taken over.
    EXPECT_FALSE(sequencer.registerCommand("SetActive", [](auto&, auto&) { return true; }));
    sequencer.play("Shake(30); Shake()", "entry 9");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::vector<std::string>{"30"});
    EXPECT_TRUE(engine::Log::contains("序列指令錯誤（entry 9）: Shake takes a strength"));
    sequencer.unregisterCommand("Shake");
    sequencer.play("Shake(1); SetActive(Image_EXP, false)", "entry 10");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(engine::Log::contains("序列指令錯誤（entry 10）: unknown command 'Shake'"));
    EXPECT_FALSE(exp->activeSelf());  // the rest of the sequence still ran
}

TEST_F(Sequences, SendMessageCallsDeclaredOperations) {
    sequencer.play(
        "SendMessage(Probe, Ping); SendMessage(Probe, Count, 3); "
        "SendMessage(Probe, Say, \"a, b\")");
    // The quotes keep the comma inside one argument and are not passed on. The 3 arrives as text
    // and is converted for the int parameter.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping", "count 3", "say a, b"}));
    // Four different failures, each logged once: a word where a number is needed, an undeclared
    // operation, an unknown node, and an argument for an operation that takes none.
    sequencer.play(
        "SendMessage(Probe, Count, three); SendMessage(Probe, Fly); "
        "SendMessage(Nobody, Ping); SendMessage(Probe, Ping, 1)");
    EXPECT_EQ(probe->calls.size(), 3u);
    EXPECT_EQ(engine::Log::count("序列指令錯誤"), 4u);
}

TEST_F(Sequences, BadCommandsAreLoggedAndSkipped) {
    sequencer.play(
        "SetActive(Nobody, true); SetActive(Image_EXP, maybe); SetActive(Image_EXP, "
        "false",
        "entry 2");
    EXPECT_TRUE(engine::Log::contains("no node named 'Nobody'"));
    EXPECT_TRUE(engine::Log::contains("must be true or false, not 'maybe'"));
    EXPECT_TRUE(engine::Log::contains("not closed"));
    // The unclosed command is dropped whole, although its "false" could be read.
    EXPECT_TRUE(exp->activeSelf());
}

TEST(SequenceParsing, ReadsCommandsArgumentsAndQuotes) {
    struct Case {
        const char* text;
        std::vector<SequenceCommand> commands;
        std::size_t errors;
    };
    // Unquoted arguments are trimmed, while quoted ones keep their spaces, semicolons and
    // brackets. A trailing comma yields an empty argument. After an error, reading resumes behind
    // the next semicolon, so "Bad x; Good(y)" still gives Good. Names are not checked here, which
    // is why Bad(x) parses.
    const Case cases[] = {
        {"", {}, 0},
        {" ; ;", {}, 0},
        {"SetActive(Image_EXP, false);", {{"SetActive", {"Image_EXP", "false"}}}, 0},
        {"Delay(2)\nSetActive( A ,true )", {}, 1},  // a missing ';' between commands
        {"Delay(2);\nSetActive( A ,true )", {{"Delay", {"2"}}, {"SetActive", {"A", "true"}}}, 0},
        {"Ping()", {{"Ping", {}}}, 0},
        {"Say(\" x; (y) \", b)", {{"Say", {" x; (y) ", "b"}}}, 0},
        {"Say(a,)", {{"Say", {"a", ""}}}, 0},
        {"(x)", {}, 1},
        {"Say(\"open", {}, 1},
        {"Say(a\"b\")", {}, 1},
        {"Bad(x); Good(y)", {{"Bad", {"x"}}, {"Good", {"y"}}}, 0},
        {"Bad x; Good(y)", {{"Good", {"y"}}}, 1},
    };
    for (const Case& c : cases) {
        const ParsedSequence parsed = parseSequence(c.text);
        EXPECT_EQ(parsed.errors.size(), c.errors) << c.text;
        // A row that expects errors and lists no commands checks the error count alone; it says
        // nothing about which commands were kept.
        if (c.errors == 0 || !c.commands.empty()) {
            // ASSERT, because the loop below indexes both lists and would run past the end of a
            // shorter one.
            ASSERT_EQ(parsed.commands.size(), c.commands.size()) << c.text;
            for (std::size_t i = 0; i < c.commands.size(); ++i) {
                EXPECT_EQ(parsed.commands[i].name, c.commands[i].name) << c.text;
                EXPECT_EQ(parsed.commands[i].args, c.commands[i].args) << c.text;
            }
        }
    }
}

TEST(SequenceParsing, CheckFindsBuiltInArgumentProblems) {
    // Custom is not built in, yet it passes: check judges only the arguments of commands it knows,
    // since others may be registered at run time.
    EXPECT_TRUE(Sequencer::check("SetActive(Image_EXP, false); Delay(1.5); Custom(1)").empty());
    // One problem each: no node, a negative delay, a delay that is no number, and a message
    // without an operation.
    EXPECT_EQ(Sequencer::check("SetActive(); Delay(-1); Delay(x); SendMessage(A)").size(), 4u);
}

}  // namespace
}  // namespace dialogue
