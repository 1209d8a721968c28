/*
 * Plays conversations directly on a ConversationRunner, without a controller or a harness. The
 * runner walks the entries of the database, tests their conditions and runs their scripts against
 * the DialogueState, and passes their sequences to the Sequencer. A test moves it on by
 * continueLine while a line is showing and by choose while a menu is open. What was said is
 * gathered twice, through the runner's signals and by a listener on the manager's node, so both
 * ways of hearing a conversation are covered.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "dialogue/ConversationRunner.h"
#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngine.h"
#include "dialogue/Sequencer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace dialogue {
namespace {

// Hears the conversation on a participant's node.
class Ear : public engine::Component, public ConversationListener {
    ENGINE_COMPONENT(Ear)
  public:
    std::vector<std::string> heard;
    void onConversationStart(engine::Node* actor) override {
        // A conversation may start without an actor node, so null is written as a dash.
        heard.push_back("start " + (actor ? actor->name() : std::string("-")));
    }
    void onConversationLine(const Subtitle& s) override {
        heard.push_back(s.speaker.displayName + ": " + s.text);
    }
    void onConversationResponseMenu(const std::vector<Response>& r) override {
        heard.push_back("menu " + std::to_string(r.size()));
    }
    void onConversationEnd(engine::Node*) override { heard.push_back("end"); }
};

// Supplies the Type() used for this component. The static local is built on the first call, and
// each later call returns the same object.
const engine::ComponentType& Ear::Type() {
    static const engine::ComponentType type = engine::describe<Ear>("Ear");
    return type;
}

// Sets up two participants and two icons that sequences can switch. Shown lines and ended
// conversations are recorded for the tests to compare.
class Runner : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        rookie = world.createNode("Rookie");
        manager = world.createNode("Manager");
        ear = manager->addComponent<Ear>();
        icons = world.createNode("Icons");
        icons->addChild("Image_EXP");
        icons->addChild("Image_Coin")->setActive(false);
        // What the game's rename does: the actor field, then the running conversation's info.
        scripts.registerTypedFunction(
            "ChangeActorName", [this](const std::string& actor, const std::string& name) {
                state.setActorField(actor, "Display Name", Variant::ofText(name));
                // Without a running conversation there is no character info to update, and the
                // stored field is enough.
                if (!runner.isActive())
                    return;
                if (const Actor* a = database->actorByName(actor))
                    if (CharacterInfo* info = runner.characterInfo(a->id))
                        info->displayName = name;
            });
        subscriptions.emplace_back(runner.lineShown, [this](const Subtitle& s) {
            lines.push_back((s.speaker.isPlayer ? "PC " : "NPC ") + s.speaker.displayName + ": " +
                            s.text);
        });
        subscriptions.emplace_back(runner.ended, [this](engine::Node*) { ++ends; });
    }

    // Finds an offered response by its label. ADD_FAILURE marks the test as failed but doesn't
    // leave the function, so the first response is returned to let the test go on.
    const Response& response(const std::string& label) {
        for (const Response& r : runner.responses()) {
            if (r.text == label)
                return r;
        }
        ADD_FAILURE() << "no response " << label;
        return runner.responses().front();
    }

    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const Response& r : runner.responses())
            out.push_back(r.text);
        return out;
    }

    engine::World world;
    // The order of these members matters: the state is built on the database, the scripts on the
    // state, and the runner on all of them and the sequencer.
    std::shared_ptr<const DialogueDatabase> database = testing::fixtureDatabase();
    DialogueState state{database};
    ScriptEngine scripts{state};
    Sequencer sequencer{world};
    ConversationRunner runner{database, state, scripts, sequencer};
    engine::Node* rookie = nullptr;
    engine::Node* manager = nullptr;
    engine::Node* icons = nullptr;
    Ear* ear = nullptr;
    std::vector<std::string> lines;
    int ends = 0;
    // Declared after the runner and the lists, so it is destroyed before them. No handler is then
    // left connected to members that are already gone.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(Runner, PlaysTheFixtureThroughAChoiceARenameAndIntoTheNextConversation) {
    ASSERT_TRUE(runner.start("Fixture", rookie, manager));
    EXPECT_TRUE(runner.isActive());
    ASSERT_NE(runner.currentLine(), nullptr);
    EXPECT_EQ(runner.currentLine()->speaker.nameInDatabase, "manager");
    EXPECT_TRUE(runner.currentLine()->speaker.isNPC());
    EXPECT_EQ(runner.currentLine()->speaker.portrait, "Portraits/manager");
    EXPECT_EQ(runner.currentLine()->speaker.node.get(), manager);
    EXPECT_EQ(runner.currentLine()->listener.node.get(), rookie);
    // Child 0 is the EXP icon and child 1 the coin, in the order SetUp added them.
    EXPECT_FALSE(icons->child(0)->activeSelf());  // the line's sequence ran with it

    runner.continueLine();
    EXPECT_EQ(runner.phase(), ConversationRunner::Phase::Menu);
    // "直接結案" waits for a solved note and "先回局裡" for the presentation flag.
    EXPECT_EQ(labels(), (std::vector<std::string>{"問案發經過", "查看現場"}));
    EXPECT_EQ(response("問案發經過").destination->field("Icon")->c_str(), std::string("Regular"));

    ASSERT_TRUE(runner.choose(response("問案發經過")));
    // Choosing the reply also changed the state, which later conditions can read.
    EXPECT_EQ(state.asInt("BestSelect"), 1);
    runner.continueLine();  // the script renames the manager before his next line
    runner.continueLine();
    runner.continueLine();  // a single player reply without menu text is just said
    runner.continueLine();
    ASSERT_TRUE(runner.isActive());
    EXPECT_EQ(runner.conversation()->title, "End");
    EXPECT_TRUE(icons->child(1)->activeSelf());
    // No harness steps frames here, so the sequencer is moved on by hand. After one second the
    // timed part of the sequence hides the coin again.
    sequencer.update(1);
    EXPECT_FALSE(icons->child(1)->activeSelf());
    runner.continueLine();
    EXPECT_FALSE(runner.isActive());
    EXPECT_EQ(ends, 1);

    // Each line keeps the name the speaker had when it was shown. The first has the old name,
    // those after the rename have the new one, and it lasts into the next conversation.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "NPC 組長: 你來得正好。",
                         "PC 菜鳥: 發生了什麼事？",
                         "NPC 王組長: 昨晚十點左右，有人聽見尖叫。",
                         "NPC 王組長: 記下來了嗎？",
                         "PC 菜鳥: 記下來了。",
                         "NPC 王組長: 辛苦了，今天就到這裡。",
                     }));
    EXPECT_EQ(ear->heard.front(), "start Rookie");
    // The listener hears the start, then the first line, then the menu, which makes the menu its
    // third event.
    EXPECT_EQ(ear->heard[2], "menu 2");
    EXPECT_EQ(ear->heard.back(), "end");
    // One start, six lines, one menu and one end make 9. The single reply without menu text opened
    // no second menu, and passing into the next conversation gave no further start or end.
    EXPECT_EQ(ear->heard.size(), 9u);
}

TEST_F(Runner, ConditionsFollowWhatEarlierChoicesChanged) {
    runner.start("Fixture", rookie, manager);
    runner.continueLine();
    runner.choose(response("查看現場"));
    runner.continueLine();
    ASSERT_NE(runner.currentLine(), nullptr);
    EXPECT_EQ(runner.currentLine()->speaker.nameInDatabase, "Witness");
    // Only the actor and the conversant were given nodes at the start, so a third speaker has
    // none.
    EXPECT_EQ(runner.currentLine()->speaker.node.get(), nullptr);
    EXPECT_EQ(state.questState("note1-1"), QuestState::Success);

    runner.start("Fixture", rookie, manager);  // ends the running one first
    EXPECT_EQ(ends, 1);
    // Set after the start but before the menu opens. Conditions are tested when continueLine
    // builds the menu, so both of these changes count.
    state.setVariable("Presentation", Variant::ofBool(true));
    state.setVariable("NoteNumber", Variant::ofInt(1));
    runner.continueLine();
    EXPECT_EQ(labels(), (std::vector<std::string>{"問案發經過", "直接結案", "先回局裡"}));
    // A response without text passes straight on to the manager's refusal, which loops back.
    runner.choose(response("直接結案"));
    // The refusal is current right after the choice, with no continueLine between.
    EXPECT_EQ(runner.currentLine()->text, "不行，證據還不夠。");
    runner.continueLine();
    EXPECT_EQ(runner.currentLine()->text, "你來得正好。");
}

TEST_F(Runner, OnlyOfferedResponsesCanBeChosen) {
    runner.start("Fixture", rookie, manager);
    // Built by hand from a real entry, so it looks like a response the runner could have offered.
    // It must be turned down all the same, because the runner accepts only what is on its open
    // menu.
    Response stale{database->conversationByTitle("Fixture")->entry(4), "直接結案"};
    EXPECT_FALSE(runner.choose(stale));  // a line is showing, not a menu
    runner.continueLine();
    EXPECT_FALSE(runner.choose(stale));  // not offered: its condition does not hold
    EXPECT_EQ(runner.phase(), ConversationRunner::Phase::Menu);
}

TEST_F(Runner, UnknownTitlesAreRefused) {
    EXPECT_FALSE(runner.start("Nowhere", rookie, manager));
    EXPECT_FALSE(runner.isActive());
    EXPECT_TRUE(engine::Log::contains("找不到對話 'Nowhere'"));
}

TEST_F(Runner, CharacterInfoIsOnlyThereWhileAConversationRuns) {
    EXPECT_EQ(runner.characterInfo(2), nullptr);
    runner.start("Fixture", rookie, manager);
    ASSERT_NE(runner.characterInfo(2), nullptr);
    EXPECT_EQ(runner.characterInfo(3), nullptr);  // the witness has not spoken yet
    // Stopping clears the info again, even for those who took part from the start.
    runner.stop();
    EXPECT_EQ(runner.characterInfo(2), nullptr);
}

TEST_F(Runner, AScriptThatEndsItsConversationIsObeyed) {
    DatabaseLoader loader;
    loader.addText(R"yaml(actors: [{name: P, player: true}, {name: N}]
conversations:
  - title: Short
    actor: P
    conversant: N
    entries:
      - {id: 0, links: [1]}
      - {id: 1, text: first, script: "Leave()", links: [2]}
      - {id: 2, text: never}
  - title: Circle
    actor: P
    conversant: N
    entries:
      - {id: 0, links: [1]}
      - {id: 1, links: [0]}
)yaml",
                   "inline.yaml");
    auto db = std::make_shared<const DialogueDatabase>(loader.finish());
    DialogueState localState(db);
    ScriptEngine localScripts(localState);
    ConversationRunner local(db, localState, localScripts, sequencer);
    // Registered after the runner exists, as it needs a reference to it. The entry's script calls
    // this while the runner is still handling that entry.
    localScripts.registerTypedFunction("Leave", [&local] { local.stop(); });
    int shown = 0;
    engine::Subscription s(local.lineShown, [&](const Subtitle&) { ++shown; });
    local.start("Short", nullptr, nullptr);
    EXPECT_FALSE(local.isActive());
    // The script runs before its line is shown. Once it has stopped the conversation, neither that
    // line nor the next may appear.
    EXPECT_EQ(shown, 0);

    // The two entries have no text and link to each other, so following them would never reach a
    // line. The runner has to notice, end the conversation and log it.
    local.start("Circle", nullptr, nullptr);
    EXPECT_FALSE(local.isActive());
    EXPECT_TRUE(engine::Log::contains("沒有台詞"));
}

}  // namespace
}  // namespace dialogue
