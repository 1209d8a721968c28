/*
 * Builds a dialogue interface out of nodes, plays fixture conversations on it and checks what is
 * on screen after given frames and taps. Interface makes the world, the controller, two subtitle
 * panels, a menu and an alert panel, while Reading adds a preferences database and the player's
 * reading choices. A test starts a conversation through the controller, then moves time on with
 * the harness, whose step is 0.1 s, so the frame counts follow from typing speeds and delays. The
 * typing speed is set before a conversation starts wherever the counts depend on it, and it
 * decides whether one tap or two leave a line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "dialogue/DialogueController.h"
#include "dialogue/reading/AutoAdvanceDelay.h"
#include "dialogue/reading/ReadLines.h"
#include "dialogue/reading/ReadingPace.h"
#include "dialogue/ui/StandardDialogueInterface.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PointerSystem.h"
#include "tests/engine/prefs/TempFolder.h"

namespace dialogue {
namespace {

const std::string kConversations = CASEBOOK_SOURCE_DIR "/tests/dialogue/core/data/conversations";

// A response button as a game extends it: a field of its own that points into the button.
class TaggedButton : public StandardResponseButton {
    ENGINE_COMPONENT(TaggedButton)
  public:
    engine::Handle<engine::Node> marker;
};

// The marker is described next to the standard button fields, so that the engine knows of it when
// the template is copied. The menu test relies on this: in each copy the handle has to lead to
// that copy's own Marker child.
const engine::ComponentType& TaggedButton::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<TaggedButton>("TaggedButton");
        declareResponseButtonFields(builder);
        builder.field("marker", &TaggedButton::marker);
        return engine::ComponentType(builder);
    }();
    return type;
}

// A menu whose per-button set-up does more after the standard one, as the game's do.
class NumberedMenu : public StandardResponseMenuPanel {
    ENGINE_COMPONENT(NumberedMenu)
  public:
    // What one call of the set-up was given, together with the label the button carried
    // afterwards. The label is a copied string, so it can still be compared after the buttons are
    // gone.
    struct Seen {
        std::string label;
        int destination;
        engine::Node* target;
        int number;
    };
    std::vector<Seen> seen;
    // Two slots for three buttons on purpose: the slot is picked by whether the number is 1, so a
    // later button can overwrite an earlier one.
    engine::Handle<TaggedButton> remembered[2];

    void SetResponseButton(StandardResponseButton* button, const Response& response,
                           engine::Node* target, int buttonNumber) override {
        // The standard set-up has to run first, because the label recorded on the next line is the
        // text it puts on the button.
        StandardResponseMenuPanel::SetResponseButton(button, response, target, buttonNumber);
        seen.push_back({button->label->text(), response.destination->id, target, buttonNumber});
        // The menu hands over the base type. The cast holds because the menu's template is a
        // TaggedButton and the buttons are copies of it, and the lines below count on a non-null
        // result.
        auto* tagged = dynamic_cast<TaggedButton*>(button);
        remembered[buttonNumber == 1 ? 1 : 0] = tagged;
        // Sets the marker both ways, not just on for button 1, so its state does not depend on how
        // the template was left.
        tagged->marker->setActive(buttonNumber == 1);
    }
};

// Declares the standard panel's fields and nothing more: seen and remembered are filled by the
// override while a menu is being shown and hold no set-up of their own.
const engine::ComponentType& NumberedMenu::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<NumberedMenu>("NumberedMenu");
        declareMenuPanelFields(builder);
        return engine::ComponentType(builder);
    }();
    return type;
}

engine::Node* box(engine::Node* parent, const std::string& name, engine::Vec2 at,
                  engine::Vec2 size) {
    engine::Node* n = parent->addChild(name);
    n->setAnchoredPosition(at);
    n->setSize(size);
    return n;
}

// Wires up one subtitle panel. The typewriter sits on the same node as the text it reveals, as it
// does in the rich text test, where that is the whole of the wiring.
StandardSubtitlePanel* subtitlePanel(engine::Node* parent, const std::string& name, float y) {
    engine::Node* panel = box(parent, name, {0, y}, {1000, 400});
    auto* p = panel->addComponent<StandardSubtitlePanel>();
    p->portraitImage = box(panel, "Portrait", {-400, 0}, {200, 200})->addComponent<engine::Image>();
    p->portraitName = box(panel, "Name", {0, 150}, {600, 80})->addComponent<engine::Text>();
    engine::Node* text = box(panel, "Subtitle Text", {0, 0}, {800, 200});
    p->subtitleText = text->addComponent<engine::Text>();
    p->typewriter = text->addComponent<TypewriterEffect>();
    // The continue button is as large as the panel, so a tap anywhere on the line counts. Its
    // image has alpha 0: it gives the button an area to hit without hiding the text.
    engine::Node* cont = box(panel, "Continue Button", {0, 0}, {1000, 400});
    cont->addComponent<engine::Image>()->setAlpha(0);
    p->continueButton = cont->addComponent<engine::Button>();
    // Switched off last, once the parts are in place, so that a panel is seen only when the
    // dialogue shows it.
    panel->setActive(false);
    return p;
}

class Interface : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        world.system<engine::PointerSystem>();
        // The component is made apart from the node and attached when it is filled in. Adding it
        // directly to an active node would create it before the conversations folder was known.
        auto made = std::make_unique<DialogueController>();
        made->conversations = kConversations;  // before it is created on an active node
        auto* controller = static_cast<DialogueController*>(
            world.createNode("Dialogue Manager")->attachComponent(std::move(made)));
        build();
        controller->sequencer().registerCommand("Noop", [](auto&, auto&) { return true; });
    }

    void build() {
        engine::Node* root = world.createNode("Dialogue UI");
        root->rect().anchorMin = {0, 0};
        root->rect().anchorMax = {1, 1};
        root->addComponent<engine::Canvas>();
        ui = root->addComponent<StandardDialogueInterface>();

        engine::Node* alertNode = box(root, "Alert Panel", {0, 800}, {600, 200});
        alertNode->addChild("Image_Coin");
        alertNode->addChild("Image_EXP");
        ui->alertPanel = alertNode->addComponent<StandardAlertPanel>();
        ui->alertPanel->text =
            box(alertNode, "Text_Alert", {0, 0}, {600, 200})->addComponent<engine::Text>();
        alertNode->setActive(false);

        engine::Node* menuNode = box(root, "Response Menu Panel", {0, -300}, {1000, 600});
        menu = menuNode->addComponent<NumberedMenu>();
        ui->responseMenu = menu;
        engine::Node* list = box(menuNode, "Buttons", {0, 0}, {1000, 600});
        auto* grid = list->addComponent<engine::GridLayout>();
        grid->setCellSize({1000, 150});
        grid->setSpacing({0, 20});
        grid->setColumns(1);
        // The template lives in the same list as its copies and stays inactive. It is therefore
        // still found by a search that includes inactive components, which the count at the end of
        // the menu test allows for.
        engine::Node* templ = box(list, "Response Button", {0, 0}, {1000, 150});
        templ->addComponent<engine::Image>();
        templ->addComponent<engine::Button>();
        auto* tagged = templ->addComponent<TaggedButton>();
        tagged->label = box(templ, "Label", {0, 0}, {900, 120})->addComponent<engine::Text>();
        tagged->marker = box(templ, "Marker", {400, 0}, {50, 50});
        templ->setActive(false);
        menu->buttonTemplate = tagged;
        menu->buttonParent = list;
        menuNode->setActive(false);

        engine::Node* panel = root->addChild("Dialogue Panel");
        ui->dialoguePanel = panel;
        ui->npcSubtitle = subtitlePanel(panel, "NPC Subtitle Panel", 400);
        ui->pcSubtitle = subtitlePanel(panel, "PC Subtitle Panel", -700);
        panel->setActive(false);
    }

    StandardSubtitlePanel& npc() { return *ui->npcSubtitle; }
    StandardSubtitlePanel& pc() { return *ui->pcSubtitle; }
    DialogueController& controller() { return *DialogueController::instance(); }
    std::string npcText() { return npc().subtitleText->text(); }
    std::string pcText() { return pc().subtitleText->text(); }

    // Taps the continue button of whichever subtitle panel is up until its line shows whole.
    void tapThrough(StandardSubtitlePanel& panel) {
        ASSERT_TRUE(panel.isShowing());
        harness.tap(panel.continueButton->node()->path());
    }

    // Declared before the harness, which is constructed from it: members are built in this order
    // and destroyed in reverse, so the world outlives the harness.
    engine::World world;
    // Each frame lasts 0.1 s, so 10 characters a second means one new character per frame, and an
    // alert of 2 seconds lasts 20 frames.
    engine::Harness harness{world, 0.1f};
    StandardDialogueInterface* ui = nullptr;
    NumberedMenu* menu = nullptr;
};

TEST_F(Interface, TheTypewriterRevealsCodePointsAtItsSpeedAndATapFinishesTheLine) {
    // At 10 a second the first frame shows one character and two more frames bring it to three.
    // The change to 20 then adds two in a single frame, giving five of six, and what was already
    // shown is kept.
    npc().typewriter->setCharactersPerSecond(10);
    controller().startConversation("Fixture");
    EXPECT_TRUE(ui->dialoguePanel->activeInHierarchy());
    EXPECT_TRUE(npc().isShowing());
    EXPECT_FALSE(pc().isShowing());
    EXPECT_EQ(npc().portraitName->text(), "組長");
    EXPECT_EQ(npc().portraitImage->picture(), "Portraits/manager");
    EXPECT_EQ(npcText(), "");
    harness.frames(1);
    EXPECT_EQ(npcText(), "你");
    harness.frames(2);
    EXPECT_EQ(npcText(), "你來得");
    npc().typewriter->setCharactersPerSecond(20);  // changed while the line types
    harness.frames(1);
    EXPECT_EQ(npcText(), "你來得正好");
    EXPECT_EQ(npc().typewriter->shownCharacters(), 5u);
    EXPECT_EQ(npc().typewriter->totalCharacters(), 6u);

    // Starting again while the first run is still on its line begins afresh. At 1 character a
    // second a frame of 0.1 s reveals nothing yet, so the full text after the tap can only come
    // from the tap.
    npc().typewriter->setCharactersPerSecond(1);
    controller().startConversation("Fixture");
    harness.frames(1);
    tapThrough(npc());  // the first tap finishes the line
    EXPECT_EQ(npcText(), "你來得正好。");
    EXPECT_EQ(controller().runner().phase(), ConversationRunner::Phase::Line);
    tapThrough(npc());  // the next one moves on to the menu
    EXPECT_EQ(controller().runner().phase(), ConversationRunner::Phase::Menu);
}

TEST_F(Interface, RichTagsAppearWithTheCharacterAfterThem) {
    engine::Node* n = world.createNode("Rich");
    auto* text = n->addComponent<engine::Text>();
    text->setRich(true);
    auto* effect = n->addComponent<TypewriterEffect>();
    effect->setCharactersPerSecond(10);
    // Three characters count and the tags take no time. The opening tag comes with 重 in the second
    // frame and the closing tag with 點 in the third, which also ends the typing.
    effect->startTyping("a<b>重</b>點");
    harness.frames(1);
    EXPECT_EQ(text->text(), "a");
    harness.frames(1);
    EXPECT_EQ(text->text(), "a<b>重");
    harness.frames(1);
    EXPECT_EQ(text->text(), "a<b>重</b>點");
    EXPECT_FALSE(effect->isPlaying());
    // A speed of 0 shows the whole text inside startTyping, with no frame in between.
    effect->setCharactersPerSecond(0);
    effect->startTyping("即時");
    EXPECT_EQ(text->text(), "即時");
}

TEST_F(Interface, AMenuOfThreeButtonsGoesThroughTheExtendedSetUp) {
    // With typing off a line is complete at once, so a single tap on it opens the menu.
    npc().typewriter->setCharactersPerSecond(0);
    pc().typewriter->setCharactersPerSecond(0);
    controller().state().setVariable("Presentation", Variant::ofBool(true));
    engine::Node* rookie = world.createNode("Rookie");
    engine::Node* manager = world.createNode("Manager");
    // The third argument is the node that the menu later passes as the target of each button,
    // hence the comparison with manager below.
    controller().startConversation("Fixture", rookie, manager);
    tapThrough(npc());
    ASSERT_TRUE(menu->isShowing());
    EXPECT_TRUE(npc().isShowing());  // the question stays up under the menu
    ASSERT_EQ(menu->seen.size(), 3u);
    EXPECT_EQ(menu->seen[0].label, "問案發經過");
    EXPECT_EQ(menu->seen[1].label, "查看現場");
    EXPECT_EQ(menu->seen[2].label, "先回局裡");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->seen[i].number, i);
        EXPECT_EQ(menu->seen[i].target, manager);
    }
    EXPECT_EQ(menu->seen[2].destination, 5);
    // Buttons 0 and 2 share the first slot (the later one wins), button 1 has the second.
    const auto buttons = menu->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(menu->remembered[0].get(), buttons[2]);
    EXPECT_EQ(menu->remembered[1].get(), buttons[1]);
    // Each copy's own field points into the copy, not into the template.
    auto* second = dynamic_cast<TaggedButton*>(buttons[1]);
    EXPECT_EQ(second->marker->parent(), second->node());
    EXPECT_TRUE(second->marker->activeSelf());
    EXPECT_FALSE(dynamic_cast<TaggedButton*>(buttons[0])->marker->activeSelf());
    // The std::string on the right makes this a comparison of characters; two C strings would be
    // compared by address.
    EXPECT_EQ(buttons[1]->response().destination->field("Icon")->c_str(), std::string("Side"));

    harness.frames(1);  // the grid lays the buttons out
    harness.tap(buttons[1]->node()->path());
    EXPECT_FALSE(menu->isShowing());
    EXPECT_TRUE(pc().isShowing());
    EXPECT_EQ(pcText(), "我先看看現場。");
    harness.frames(1);
    // The copies are gone one frame after the menu closed. Passing true counts inactive components
    // too, or the template itself would be missing from the result.
    EXPECT_EQ(world.findComponents<TaggedButton>(true).size(), 1u);  // only the template
}

TEST_F(Interface, AlertsShowForTheirSecondsAndANewOneReplacesTheOld) {
    controller().showAlert("+5", 2);
    EXPECT_TRUE(ui->alertPanel->isShowing());
    EXPECT_EQ(ui->alertPanel->text->text(), "+5");
    // 2 s is 20 frames: the alert is still up after 19 and goes with the next one.
    harness.frames(19);
    EXPECT_TRUE(ui->alertPanel->isShowing());
    harness.frames(1);
    EXPECT_FALSE(ui->alertPanel->isShowing());

    controller().showAlert("+1", 3);
    harness.frames(10);
    // The first alert still has 20 of its 30 frames to run. The new one must bring its own time as
    // well as its own text, so it is gone after 10 frames, and the remainder of the old one
    // neither extends nor shortens it.
    controller().showAlert("+3", 1);
    harness.frames(9);
    EXPECT_TRUE(ui->alertPanel->isShowing());
    EXPECT_EQ(ui->alertPanel->text->text(), "+3");
    harness.frames(1);
    EXPECT_FALSE(ui->alertPanel->isShowing());
    // The same alert reached from a script, with the text and the seconds as its arguments.
    EXPECT_TRUE(controller().scripts().run("ShowAlert('+2', 0.5)", "test"));
    EXPECT_TRUE(ui->alertPanel->isShowing());
}

TEST_F(Interface, TheEndOfTheConversationClosesTheInterface) {
    npc().typewriter->setCharactersPerSecond(0);
    pc().typewriter->setCharactersPerSecond(0);
    controller().startConversation("End");
    EXPECT_TRUE(ui->dialoguePanel->activeInHierarchy());
    tapThrough(npc());
    EXPECT_FALSE(controller().runner().isActive());
    EXPECT_FALSE(ui->dialoguePanel->activeInHierarchy());
}

// The player's reading choices on the interface, with read marks kept in a real preferences
// database of the test's own.
class Reading : public Interface {
  protected:
    void SetUp() override {
        // The base comes first, because npc() and pc() below go through the interface that it
        // builds.
        Interface::SetUp();
        database = engine::Database::open(folder / "casebook.db");
        store = std::make_unique<engine::PrefsStore>(*database);
        // Prefs is handed a plain pointer and the fixture keeps the ownership. TearDown takes the
        // pointer back before the members are destroyed, so Prefs does not keep the address of a
        // store that is gone.
        engine::Prefs::use(store.get());
        npc().typewriter->setCharactersPerSecond(0);
        pc().typewriter->setCharactersPerSecond(0);
    }
    void TearDown() override { engine::Prefs::use(nullptr); }

    // Replaces the choices as a whole. A field left out of the braces takes its default, so
    // choose({}) also switches off what an earlier call had switched on.
    void choose(const ReadingChoices& choices) { world.system<ReadingPace>().setChoices(choices); }
    ConversationRunner::Phase phase() { return controller().runner().phase(); }
    // Gives -1 when no line is current, which matches no entry these tests look for.
    int entryOnScreen() {
        const Subtitle* line = controller().runner().currentLine();
        return line ? line->entry->id : -1;
    }
    // Whole frames of the harness until the wait after a finished line is over.
    int framesToWait(const std::string& line, float speed) {
        // Rounds up, since the wait ends in the first frame that reaches it. For 你來得正好。 the delay
        // is 0.8 + 6 * 0.06 + 0.4 = 1.56 s, so 16 frames, and at double speed 0.78 s, so 8. The
        // small subtraction keeps a quotient just above a whole number from costing an extra
        // frame.
        return static_cast<int>(std::ceil(autoAdvanceDelay(line, speed) / 0.1 - 1e-6));
    }

    // The order matters on the way out: the store goes first, then the database it was built on,
    // then the folder holding the file.
    engine::test::TempFolder folder;
    std::unique_ptr<engine::Database> database;
    std::unique_ptr<engine::PrefsStore> store;
};

TEST_F(Reading, TheTextSpeedScalesTheLinesOwnSpeedAtOnce) {
    npc().typewriter->setCharactersPerSecond(10);
    // The factor multiplies the typewriter's own 10 a second, so the first frame shows two
    // characters. Back at 1, the next frame adds just one.
    choose({.textSpeed = 2});
    controller().startConversation("Fixture");
    harness.frames(1);
    EXPECT_EQ(npcText(), "你來");
    choose({.textSpeed = 1});  // changed while the line types
    harness.frames(1);
    EXPECT_EQ(npcText(), "你來得");
}

TEST_F(Reading, AutoAdvanceMovesOnAfterTheLinesDelayAndNeverPastTheMenu) {
    for (const float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        choose({.autoAdvance = true, .autoAdvanceSpeed = speed});
        controller().startConversation("Fixture");
        const int wait = framesToWait("你來得正好。", speed);
        harness.frames(wait - 1);
        EXPECT_EQ(entryOnScreen(), 1);
        harness.frames(1);
        EXPECT_EQ(phase(), ConversationRunner::Phase::Menu);
        // Ten more seconds, far longer than either delay, show that a menu waits for the player.
        harness.frames(100);
        EXPECT_EQ(phase(), ConversationRunner::Phase::Menu);
    }
}

TEST_F(Reading, AutoAdvanceWaitsForTheTypingAndForWhatLiesOverTheLine) {
    npc().typewriter->setCharactersPerSecond(10);  // six characters: six frames of typing
    choose({.autoAdvance = true});
    // A popup over the dialogue takes the taps, so the line waits for it to go.
    engine::Node* cover = box(ui->node(), "Popup", {0, 0}, {2000, 3000});
    cover->addComponent<engine::Image>();
    controller().startConversation("Fixture");
    // Typing takes 6 frames and the delay 16, and 30 more pass on top. Still being on entry 1
    // shows that the popup held the line.
    harness.frames(6 + framesToWait("你來得正好。", 1) + 30);
    EXPECT_EQ(entryOnScreen(), 1);
    cover->setActive(false);
    // The time spent under the popup does not count: after it goes, the full 16 frames have to
    // pass again.
    harness.frames(framesToWait("你來得正好。", 1) - 1);
    EXPECT_EQ(entryOnScreen(), 1);
    harness.frames(1);
    EXPECT_EQ(phase(), ConversationRunner::Phase::Menu);
}

TEST_F(Reading, SkippingPassesReadLinesAndStopsAtTheMenuAndAtUnreadLines) {
    choose({.skipReadLines = true});
    controller().startConversation("Fixture");
    harness.frames(20);
    EXPECT_EQ(entryOnScreen(), 1) << "never read: it waits for a tap";
    tapThrough(npc());
    EXPECT_TRUE(ReadLines::isRead("Fixture", 1));
    EXPECT_FALSE(ReadLines::isRead("End", 1)) << "a mark belongs to its conversation";

    // Entry 1 now carries its mark, so the same start reaches the menu within one frame, and the
    // 20 frames after that show that skipping does not pick an answer.
    controller().startConversation("Fixture");
    harness.frames(1);
    EXPECT_EQ(phase(), ConversationRunner::Phase::Menu);
    harness.frames(20);
    ASSERT_EQ(phase(), ConversationRunner::Phase::Menu);
    ASSERT_TRUE(controller().runner().choose(controller().runner().responses().front()));
    harness.frames(20);
    EXPECT_EQ(entryOnScreen(), 2) << "the player's answer was never read either";

    // Without the choice, a read line waits as every line does.
    choose({});
    controller().startConversation("Fixture");
    harness.frames(20);
    EXPECT_EQ(entryOnScreen(), 1);
}

}  // namespace
}  // namespace dialogue
