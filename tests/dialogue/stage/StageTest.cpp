/*
 * Plays a small dialogue screen from a YAML fixture through its real widgets, tapping nodes with a
 * harness and reading back the interface and the controller's state. The fixture first opens a
 * preferences database in a folder of its own and gives the world a screen source, so a test has
 * to load the screen before it uses the lookups for panels, menu or controller. Reading a line and
 * choosing a response are helpers that find their button on the widget now showing and tap it by
 * its path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "dialogue/DialogueController.h"
#include "dialogue/ScriptRegistry.h"
#include "dialogue/ui/StandardDialogueInterface.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/PointerSystem.h"

namespace dialogue {
namespace {

namespace fs = std::filesystem;

// The test screen from this folder's data; its includes come from content/screens.
class TestScreen : public engine::ScreenSource {
  public:
    // The requested screen name is ignored: whatever name a test loads, the same YAML file is
    // built.
    std::unique_ptr<engine::Node> build(engine::World& world, const std::string&,
                                        std::string& error) override {
        std::vector<std::string> problems;
        auto built =
            loader_.loadFile(world, CASEBOOK_TEST_DATA_DIR "/dialogue_stage.yaml", problems);
        // Problems are passed on when no screen was built, and then just the first one. The
        // fallback text keeps the error from being empty when the loader lists nothing.
        if (!built)
            error = problems.empty() ? "no screen" : problems.front();
        return built;
    }

  private:
    engine::LayoutLoader loader_{CASEBOOK_CONTENT_DIR};
};

class Stage : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        // The log is shared by the whole process, so it starts empty here; a later search for an
        // error text then covers this test alone.
        engine::Log::clear();
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        // Test cases run side by side as separate processes: each gets its own folder.
        folder = fs::temp_directory_path() /
                 ("casebook-dialogue-stage-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an interrupted run is cleared
        // before the database is opened in it.
        fs::remove_all(folder);
        fs::create_directories(folder);
        database = engine::Database::open(folder / "casebook.db");
        store = std::make_unique<engine::PrefsStore>(*database);
        // Prefs gets a plain pointer and the fixture keeps ownership, so the store must live until
        // Prefs is pointed elsewhere in TearDown.
        engine::Prefs::use(store.get());
        // What the game's rename component offers to conversations.
        ScriptRegistry::of(world).registerTypedFunction(
            "ChangeActorName", [](const std::string& actor, const std::string& name) {
                // No screen is loaded yet when this function is registered, so the controller is
                // looked up at the time of the call.
                DialogueController& c = *DialogueController::instance();
                // The name is written in two places: the state's field, which displayName reads
                // and a save and load restores, and the runner's character info when the actor has
                // one. For an actor the database doesn't know, the state's field alone is written.
                c.state().setActorField(actor, "Display Name", Variant::ofText(name));
                if (const Actor* a = c.database().actorByName(actor))
                    if (CharacterInfo* info = c.runner().characterInfo(a->id))
                        info->displayName = name;
            });
        world.setScreenSource(std::make_unique<TestScreen>());
    }

    void TearDown() override {
        // Undoes SetUp in reverse: Prefs lets go of the store, the store goes before the database
        // it was built on, and the folder goes once the database is closed.
        engine::Prefs::use(nullptr);
        store.reset();
        database.reset();
        fs::remove_all(folder);
    }

    // Follows child positions down from a node: {0, 2, 3} is the first child, its third child,
    // then that one's fourth. A null met on the way is carried to the end, so the caller checks
    // the result once.
    engine::Node* byPath(engine::Node* from, std::initializer_list<std::size_t> children) {
        for (std::size_t i : children)
            from = from ? from->child(i) : nullptr;
        return from;
    }

    StandardSubtitlePanel& npc() { return *ui()->npcSubtitle; }
    StandardSubtitlePanel& pc() { return *ui()->pcSubtitle; }
    // Searches the world at each call, so no pointer is kept from before a screen was loaded.
    StandardDialogueInterface* ui() { return world.findComponent<StandardDialogueInterface>(true); }
    // The fixture's choices carry "Icon" fields, which the default interface shows in its
    // alternate menu.
    StandardResponseMenuPanel& menu() { return *ui()->alternateMenu; }
    DialogueController& controller() { return *DialogueController::instance(); }
    std::string npcText() { return npc().subtitleText->text(); }

    // Taps the subtitle panel that is up: a line still typing is finished by the first tap,
    // and the next one goes on.
    void readAndContinue(StandardSubtitlePanel& panel) {
        // A failed ASSERT in this helper leaves the helper, not the test that called it; the
        // failure is recorded and the test goes on.
        ASSERT_TRUE(panel.isShowing());
        const std::string continueButton = panel.continueButton->node()->path();
        if (panel.typewriter->isPlaying()) {
            ASSERT_TRUE(harness.tap(continueButton));
            // The first tap must finish the typing and nothing more. If it also went on to the
            // next line, the second tap would land on a line the test never meant to read.
            ASSERT_FALSE(panel.typewriter->isPlaying());
            ASSERT_TRUE(panel.isShowing());
        }
        ASSERT_TRUE(harness.tap(continueButton));
    }

    void chooseResponse(const std::string& label) {
        for (StandardResponseButton* b : menu().buttons()) {
            if (b->label->text() == label) {
                // Returns right after the tap, since the choice may change the very list of
                // buttons being walked.
                ASSERT_TRUE(harness.tap(b->node()->path()));
                return;
            }
        }
        FAIL() << "no response button " << label;
    }

    fs::path folder;
    std::unique_ptr<engine::Database> database;
    std::unique_ptr<engine::PrefsStore> store;
    // Declared before the harness, which is built from it: members are created in this order and
    // destroyed in reverse, so the world outlives the harness.
    engine::World world;
    engine::Harness harness{world, 0.1f};
};

TEST_F(Stage, TheDefaultInterfaceHasThePiecesTheGameFindsByPosition) {
    ASSERT_TRUE(harness.load("dialogue_stage"));
    engine::Node* root = world.findByName("Dialogue UI");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->child(0)->getComponent<StandardAlertPanel>(), nullptr);
    EXPECT_EQ(byPath(root, {2, 0})->name(), "Dialogue Space Panel");
    EXPECT_NE(world.findByName("Image_EXP", true), nullptr);
    EXPECT_NE(world.findByName("Image_Coin", true), nullptr);

    harness.frames(1);  // the trigger starts the conversation: the dialogue panel shows
    engine::Node* panel = world.findByName("Dialogue Panel");
    ASSERT_NE(panel, nullptr);
    // Positions 2 and 3 under the panel's first child are the two subtitle panels; in both, child
    // 3 is the text with the typewriter and child 4 the button. Moving a node in the layout breaks
    // these lookups even if its name stays.
    for (std::size_t middle : {2u, 3u}) {
        engine::Node* text = byPath(panel, {0, middle, 3});
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->getComponent<TypewriterEffect>(), nullptr);
        EXPECT_NE(text->parent()->child(4)->getComponent<engine::Button>(), nullptr);
    }
    // Comparing the component pointers shows which panel is which: position 2 is the NPC's and
    // position 3 the player's.
    EXPECT_EQ(byPath(panel, {0, 2, 3})->getComponent<TypewriterEffect>(), npc().typewriter.get());
    EXPECT_EQ(byPath(panel, {0, 3, 3})->getComponent<TypewriterEffect>(), pc().typewriter.get());
}

TEST_F(Stage, PlaysTheFixtureThroughTapsWithAMenuAnAlertAndASaveAndLoad) {
    ASSERT_TRUE(harness.load("dialogue_stage"));
    harness.frames(1);
    ASSERT_TRUE(controller().runner().isActive());
    EXPECT_EQ(controller().runner().actorNode(), world.findByPath("Stage/Rookie"));
    EXPECT_FALSE(world.findByName("Image_EXP", true)->activeSelf());
    EXPECT_EQ(npc().portraitName->text(), "組長");

    readAndContinue(npc());
    ASSERT_TRUE(menu().isShowing());
    EXPECT_FALSE(ui()->responseMenu->isShowing());
    EXPECT_EQ(menu().buttons().size(), 2u);
    chooseResponse("問案發經過");
    // The chosen response has set this variable to 1, the value the load further down has to bring
    // back.
    EXPECT_EQ(controller().state().asInt("BestSelect"), 1);
    ASSERT_TRUE(pc().isShowing());

    // Saved while the player's line is still up, before the script that renames the manager has
    // run. The load must therefore undo the rename as well.
    ASSERT_TRUE(harness.tap("Stage/SaveButton"));
    readAndContinue(pc());
    EXPECT_EQ(npc().portraitName->text(), "王組長");  // renamed by the line's script
    EXPECT_EQ(controller().state().displayName("manager"), "王組長");
    // Changed to 5 after the save, so reading 1 again shows that the load replaced the live value.
    controller().state().setVariable("BestSelect", Variant::ofInt(5));
    ASSERT_TRUE(harness.tap("Stage/LoadButton"));
    EXPECT_EQ(controller().state().asInt("BestSelect"), 1);
    EXPECT_EQ(controller().state().displayName("manager"), "組長");

    readAndContinue(npc());  // "記下來了嗎？" shows the alert for 2 s
    StandardAlertPanel& alert = *ui()->alertPanel;
    EXPECT_TRUE(alert.isShowing());
    EXPECT_EQ(alert.text->text(), "+3");
    readAndContinue(npc());
    readAndContinue(pc());  // into the End conversation, whose line shows the coin icon
    EXPECT_EQ(controller().runner().conversation()->title, "End");
    EXPECT_TRUE(world.findByName("Image_Coin", true)->activeSelf());
    // Long enough for both the alert and the coin icon to be gone, though they were shown by
    // different lines.
    harness.seconds(2);
    EXPECT_FALSE(alert.isShowing());
    EXPECT_FALSE(world.findByName("Image_Coin", true)->activeSelf());

    readAndContinue(npc());
    EXPECT_FALSE(controller().runner().isActive());
    EXPECT_EQ(world.findByName("Dialogue Panel"), nullptr);
    EXPECT_FALSE(engine::Log::contains("對話腳本錯誤"));
}

}  // namespace
}  // namespace dialogue
