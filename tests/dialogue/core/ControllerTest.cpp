/*
 * Follows a DialogueController through screen loads and drives it from outside by triggers, timed
 * events, scripts and registered functions. Each test loads a small screen built in code, acts on
 * its components and steps frames where an effect needs time. Triggers and timers reach the
 * controller of the current world, and functions reach it through the world's ScriptRegistry,
 * whether they were registered before or after it appeared. Effects are read from a coin node that
 * sequences switch on, from counters or from the log.
 */
#include <gtest/gtest.h>

#include "CodeScreens.h"
#include "Fixture.h"
#include "dialogue/DialogueController.h"
#include "dialogue/DialogueTrigger.h"
#include "dialogue/ScriptRegistry.h"
#include "dialogue/TimedEvent.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"

namespace dialogue {
namespace {

DialogueController* addController(engine::Node& top) {
    engine::Node* node = top.addChild("Dialogue Manager");
    auto* controller = node->addComponent<DialogueController>();
    controller->conversations = testing::kConversations;
    return controller;
}

// Offers two stage screens with a controller and a level screen without one. Only stage1-1 has the
// coin, the trigger and the timer, so tests that use those load it first.
class Controller : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        world.setScreenSource(
            std::make_unique<testing::CodeScreens>(std::map<std::string, testing::ScreenBuilder>{
                {"stage1-1",
                 [this](engine::World&, engine::Node& top) {
                     addController(top);
                     engine::Node* icons = top.addChild("Icons");
                     // Hidden at first, so that a sequence which shows it leaves a visible trace.
                     icons->addChild("Image_Coin")->setActive(false);
                     trigger = top.addChild("Trigger")->addComponent<DialogueTrigger>();
                     timer = top.addChild("Timer")->addComponent<TimedEvent>();
                 }},
                {"stage1-2", [](engine::World&, engine::Node& top) { addController(top); }},
                {"000_LevelScene",
                 [](engine::World&, engine::Node& top) { top.addChild("Stage Buttons"); }},
            }));
    }

    engine::World world;
    // Frames last a quarter of a second, so delays can be counted in frames: 1 second is exactly 4
    // of them, with no rounding in binary.
    engine::Harness harness{world, 0.25f};
    // Both pointers stay null until the builder of stage1-1 has run.
    DialogueTrigger* trigger = nullptr;
    TimedEvent* timer = nullptr;
};

TEST_F(Controller, PersistsAcrossStageScreensAndTheNewCopyRemovesItself) {
    ASSERT_TRUE(harness.load("stage1-1"));
    DialogueController* first = DialogueController::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->node()->persistent());
    // A mark to tell the old controller from a new one, which would not have this value.
    first->state().setVariable("BestSelect", Variant::ofInt(2));

    ASSERT_TRUE(harness.load("stage1-2"));
    // The second screen brings a controller of its own. After one frame it must be gone, leaving
    // the first as the single one.
    harness.frames(1);
    EXPECT_EQ(DialogueController::instance(), first);
    EXPECT_EQ(world.findComponents<DialogueController>(true).size(), 1u);
    EXPECT_EQ(first->state().asInt("BestSelect"), 2);
}

TEST_F(Controller, IsFoundByKindAndDestroyedSoTheNextVisitStartsFresh) {
    ASSERT_TRUE(harness.load("stage1-1"));
    DialogueController::instance()->state().setVariable("BestSelect", Variant::ofInt(2));
    ASSERT_TRUE(harness.load("000_LevelScene"));
    // The level screen has no controller, so the one found here has come along from stage1-1.
    DialogueController* leftOver = world.findComponent<DialogueController>();
    ASSERT_NE(leftOver, nullptr);
    leftOver->node()->destroy();
    // The checks follow a frame later, when the destroyed node is gone. Both the instance pointer
    // and a search of the world must then come up empty.
    harness.frames(1);
    EXPECT_EQ(DialogueController::instance(), nullptr);
    EXPECT_EQ(world.findComponent<DialogueController>(true), nullptr);

    ASSERT_TRUE(harness.load("stage1-2"));
    ASSERT_NE(DialogueController::instance(), nullptr);
    // Back at 0, so the 2 went away with the old controller's state.
    EXPECT_EQ(DialogueController::instance()->state().asInt("BestSelect"), 0);
}

TEST_F(Controller, TriggerStartsAConversationWithItsNodeAsConversant) {
    ASSERT_TRUE(harness.load("stage1-1"));
    trigger->conversation = "Fixture";
    trigger->use();
    ConversationRunner& runner = DialogueController::instance()->runner();
    ASSERT_TRUE(runner.isActive());
    EXPECT_EQ(runner.conversantNode(), trigger->node());
    // The trigger was given no actor, and the conversation starts without one all the same.
    EXPECT_EQ(runner.actorNode(), nullptr);
    EXPECT_EQ(runner.currentLine()->text, "你來得正好。");
}

TEST_F(Controller, TriggerPlaysASequenceAndLoadsAScreenAtTheEndOfTheFrame) {
    ASSERT_TRUE(harness.load("stage1-1"));
    trigger->sequence = "SetActive(Image_Coin, true)";
    trigger->screen = "stage1-2";
    // Passing true lets the search find the coin while it is inactive.
    engine::Node* coin = world.findByName("Image_Coin", true);
    trigger->use();
    EXPECT_TRUE(coin->activeSelf());
    // The sequence has already acted inside use(), but the screen stays until the frame ends. Code
    // that runs after use() in the same frame still has its nodes.
    EXPECT_EQ(world.screenName(), "stage1-1");
    harness.frames(1);
    EXPECT_EQ(world.screenName(), "stage1-2");
}

TEST_F(Controller, TimedEventWaitsItsDelayAndStopsWhenDisabled) {
    ASSERT_TRUE(harness.load("stage1-1"));
    timer->delay = 1;
    timer->sequence = "SetActive(Image_Coin, true)";
    engine::Node* coin = world.findByName("Image_Coin", true);
    timer->start();
    // Three frames make 0.75 seconds, short of the delay of 1. The fourth reaches it.
    harness.frames(3);
    EXPECT_FALSE(coin->activeSelf());
    harness.frames(1);
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(timer->pending(), 0u);

    coin->setActive(false);
    timer->start();
    // Switching the node off drops the waiting run, and switching it on again doesn't bring it
    // back. Two seconds is twice the delay, so a surviving run would have shown the coin.
    timer->node()->setActive(false);
    timer->node()->setActive(true);
    harness.seconds(2);
    EXPECT_FALSE(coin->activeSelf());
}

TEST_F(Controller, TimedEventStartedTwiceActsTwice) {
    ASSERT_TRUE(harness.load("stage1-1"));
    int runs = 0;
    // A command of the test's own that counts its runs. Returning true reports success to the
    // sequencer.
    DialogueController::instance()->sequencer().registerCommand(
        "Count", [&](const std::vector<std::string>&, std::string&) {
            ++runs;
            return true;
        });
    timer->delay = 0.5f;
    timer->sequence = "Count()";
    timer->start();
    harness.frames(1);
    // The first run is due at 0.5 seconds, and this one starts at 0.25 and is due at 0.75. So the
    // count is 1 after two frames and 2 after three. If the second start replaced the first, the
    // count would still be 0 after two.
    timer->start();
    harness.frames(1);
    EXPECT_EQ(runs, 1);
    harness.frames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(Controller, TimedEventRunsItsBoundActionsFirst) {
    ASSERT_TRUE(harness.load("stage1-1"));
    std::string problem;
    // The method is bound by its name, so making the action can fail, and then `problem` says why.
    auto useTrigger = engine::BoundAction::make(*trigger, "Use", engine::Value(), problem);
    ASSERT_TRUE(useTrigger) << problem;
    // The sequence belongs to the trigger and the timer has none, so the coin can show only if the
    // timer's action called the trigger.
    trigger->sequence = "SetActive(Image_Coin, true)";
    timer->actions.push_back(*useTrigger);
    timer->delay = 0.25f;
    timer->start();
    harness.frames(1);
    EXPECT_TRUE(world.findByName("Image_Coin", true)->activeSelf());
}

TEST_F(Controller, ActionsWithoutAControllerAreLogged) {
    ASSERT_TRUE(harness.load("000_LevelScene"));
    // Created straight in the world, as the level screen offers neither a trigger nor a
    // controller. Using it must end in a log line instead of a crash.
    engine::Node* node = world.createNode("Lonely");
    auto* lonely = node->addComponent<DialogueTrigger>();
    lonely->conversation = "Fixture";
    lonely->use();
    EXPECT_TRUE(engine::Log::contains("沒有對話控制器"));
}

TEST_F(Controller, ScriptsReachScreenOperationsAndAlertsWithoutAnInterfaceAreLogged) {
    ASSERT_TRUE(harness.load("stage1-1"));
    DialogueController& controller = *DialogueController::instance();
    // The script finds the node by name and sends it the message, which leaves one run waiting on
    // the timer. Without a message the call fails and run() returns false.
    EXPECT_TRUE(controller.scripts().run("SendMessage('Timer', 'StartTimedEvent')", "test"));
    EXPECT_EQ(timer->pending(), 1u);
    EXPECT_FALSE(controller.scripts().run("SendMessage('Timer')", "test"));
    // A missing interface doesn't make the script fail: the alert's text goes to the log and run()
    // still returns true.
    EXPECT_TRUE(controller.scripts().run("ShowAlert('+5', 2)", "test"));
    EXPECT_TRUE(engine::Log::contains("沒有對話介面可以顯示提示: +5"));
}

TEST_F(Controller, FunctionsOfferedBeforeTheControllerExistsReachIt) {
    ScriptRegistry& registry = ScriptRegistry::of(world);
    std::vector<std::string> renamed;
    ASSERT_TRUE(registry.registerTypedFunction(
        "ChangeActorName", [&](const std::string& actor, const std::string& name) {
            renamed.push_back(actor + "=" + name);
        }));
    int shakes = 0;
    // The expression counts the call and gives true, the result for success, in one step.
    ASSERT_TRUE(registry.registerCommand(
        "Shake", [&](const std::vector<std::string>&, std::string&) { return ++shakes > 0; }));
    ASSERT_TRUE(harness.load("stage1-1"));
    DialogueController& controller = *DialogueController::instance();
    EXPECT_TRUE(controller.scripts().run("ChangeActorName('manager', '王組長')", "test"));
    controller.sequencer().play("Shake()");
    EXPECT_EQ(renamed, std::vector<std::string>{"manager=王組長"});
    EXPECT_EQ(shakes, 1);

    // Taking a function or command out of the registry also takes it from the controller that is
    // already running.
    registry.unregisterFunction("ChangeActorName");
    registry.unregisterCommand("Shake");
    EXPECT_FALSE(controller.scripts().hasFunction("ChangeActorName"));
    EXPECT_FALSE(controller.sequencer().hasCommand("Shake"));
    // Names that are already taken are refused, not replaced. SetActive, for one, is the sequencer
    // command that other tests here rely on.
    EXPECT_FALSE(registry.registerTypedFunction("print", [] {}));
    EXPECT_FALSE(registry.registerCommand("SetActive", [](auto&, auto&) { return true; }));
}

TEST_F(Controller, FunctionsRegisteredLaterReachTheLiveController) {
    ASSERT_TRUE(harness.load("stage1-1"));
    DialogueController& controller = *DialogueController::instance();
    int calls = 0;
    // The opposite order to the test above: the controller is already there and must learn of the
    // function at once, without another load.
    ASSERT_TRUE(ScriptRegistry::of(world).registerTypedFunction("Ping", [&] { ++calls; }));
    EXPECT_TRUE(controller.scripts().run("Ping()", "test"));
    EXPECT_EQ(calls, 1);
}

TEST(ScriptRegistries, BelongToTheirWorldAndDieWithIt) {
    engine::Log::setStderrEnabled(false);
    auto first = std::make_unique<engine::World>();
    ASSERT_TRUE(ScriptRegistry::of(*first).registerTypedFunction("Ping", [] {}));
    engine::World second;
    EXPECT_FALSE(ScriptRegistry::of(second).hasFunction("Ping"));
    // Destroys the first world, then makes another. A registry that outlived its world could turn
    // up again here, so the new one must not know Ping.
    first.reset();
    engine::World third;
    EXPECT_FALSE(ScriptRegistry::of(third).hasFunction("Ping"));
}

}  // namespace
}  // namespace dialogue
