#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "dialogue/ContentValidator.h"
#include "dialogue/DatabaseLibrary.h"
#include "dialogue/DialogueController.h"
#include "dialogue/ScriptRegistry.h"
#include "dialogue/save/SaveSlots.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace dialogue {
namespace {

namespace fs = std::filesystem;

// Two stages over one shared file, each with its own "Presentation" and "End".
const fs::path kSets = CASEBOOK_TEST_DATA_DIR "/sets";
const fs::path kFolder = kSets / "conversations";

// Gives the first entry's text, or "(none)" for an unknown title, so that a missing conversation
// shows up as a readable mismatch instead of a null access.
std::string firstLine(const DialogueDatabase& db, const char* title) {
    const Conversation* c = db.conversationByTitle(title);
    return c ? c->entries.at(0).text : "(none)";
}

TEST(ConversationSets, EachStageHasItsOwnTitlesOverTheSharedFile) {
    for (const auto& [file, presentation, end] :
         {std::tuple{"stage1-1", "第 1 關的提報。", "第 1 關結束。"},
          std::tuple{"stage1-2", "第 2 關的提報。", "第 2 關結束。"}}) {
        std::vector<std::string> errors;
        const DialogueDatabase db = loadConversationSet({kFolder, {file}}, errors);
        // The streamed message is evaluated just when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(firstLine(db, "Presentation"), presentation);
        EXPECT_EQ(firstLine(db, "End"), end);
        EXPECT_NE(db.actorByName("manager"), nullptr) << "the shared file's actors";
        ASSERT_EQ(db.variables.size(), 5u) << "four shared, one of the stage's own";
        // The shared file is read first, so the stage's own variable comes last. Index 7 is the
        // last character of the file name: "stage1-1" gives '1' and so "Clue1", "stage1-2" gives
        // "Clue2".
        EXPECT_EQ(db.variables.back().name, std::string("Clue") + file[7]);
        // The link to "End" leads to this stage's own End.
        EXPECT_EQ(db.entry(db.conversationByTitle("Presentation")->entries[0].links.at(0))->text,
                  end);
    }
}

TEST(ConversationSets, TheWholeFolderAsOneSetRepeatsTitles) {
    std::vector<std::string> errors;
    // An empty file list stands for the whole folder. Both stages then land in one database, and
    // the second "Presentation" and the second "End" are each reported, which makes two errors.
    loadConversationSet({kFolder, {}}, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("conversation title 'Presentation' is already used"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("conversation title 'End' is already used"), std::string::npos)
        << errors[1];
}

// A window loads the next stage's set on a worker while the current screen runs: the stage
// then gets that same database, and its problems reach the log once, when the frame thread
// first asks for it, never from the worker.
TEST(ConversationSets, ASetReadAheadIsTheOneSharedAndItsProblemsAreLoggedOnceWhenAskedFor) {
    engine::Log::setStderrEnabled(false);
    forgetSharedDatabases();
    engine::Log::clear();
    // The whole folder is used because it is known to hold exactly two problems, the repeated
    // titles, which gives the log something to count.
    const ConversationSet whole{kFolder, {}};
    // Joined at once, so the read is over before the log is checked; a count of 0 then means the
    // worker kept quiet, not that it was still busy.
    std::thread([&] { readDatabaseAhead(whole); }).join();
    EXPECT_EQ(engine::Log::count("對話資料錯誤"), 0u);
    const std::shared_ptr<const DialogueDatabase> first = sharedDatabase(whole);
    EXPECT_EQ(engine::Log::count("對話資料錯誤"), 2u);
    // The same pointer comes back, so the set was not read again, and the count below stays at 2
    // rather than rising to 4.
    EXPECT_EQ(sharedDatabase(whole), first);
    EXPECT_EQ(engine::Log::count("對話資料錯誤"), 2u);
    forgetSharedDatabases();
}

// A set lives while a stage holds it: once the player has left its stages it is let go and
// read again on the next visit, its problems not logged twice.
TEST(ConversationSets, ASetTheStagesLetGoIsReleasedAndReadAgainOnTheNextVisit) {
    engine::Log::setStderrEnabled(false);
    forgetSharedDatabases();
    engine::Log::clear();
    const ConversationSet whole{kFolder, {}};
    std::shared_ptr<const DialogueDatabase> stage = sharedDatabase(whole);
    const std::weak_ptr<const DialogueDatabase> left = stage;
    EXPECT_EQ(sharedDatabase(whole), stage) << "shared while a stage holds it";
    stage.reset();
    EXPECT_TRUE(left.expired()) << "no stage holds it any more";
    const std::shared_ptr<const DialogueDatabase> again = sharedDatabase(whole);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->conversationByTitle("Presentation"), nullptr);
    EXPECT_EQ(engine::Log::count("對話資料錯誤"), 2u) << "logged on the first load only";
    forgetSharedDatabases();
}

TEST(ConversationSets, TheSharedFileIsPartOfEverySetThatNamesFiles) {
    // Names the shared file outright and one stage file twice, with and without its extension. The
    // result has shared.yaml first, each file once, and the rest in the order given.
    const ConversationSet set{"/c", {"stage1-1", "shared", "stage1-1.yaml", "extra"}};
    EXPECT_EQ(set.paths(),
              (std::vector<fs::path>{"/c/shared.yaml", "/c/stage1-1.yaml", "/c/extra.yaml"}));
    // With no files named, paths() is empty too: it does not list the folder, nor does it add the
    // shared file.
    EXPECT_TRUE((ConversationSet{"/c", {}}).paths().empty());
    // Sets with different files need different keys, or one could be taken for the other.
    EXPECT_NE(set.key(), (ConversationSet{"/c", {"stage1-1"}}).key());

    std::vector<std::string> errors;
    const DialogueDatabase db =
        loadConversationSet({kSets / "screens", {"stage1-1"}}, errors);  // no shared file there
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], (kSets / "screens" / "shared.yaml").string() + ":0: cannot be read");
}

TEST(ConversationSets, TheValidatorChecksEachSetTheScreensName) {
    const auto sets = namedConversationSets(kSets, engine::scanLayouts(kSets));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].screen, "stage1-1");
    EXPECT_EQ(sets[0].set.files, std::vector<std::string>{"stage1-1"});
    // The place is given relative to the content folder, with the line in the screen's layout.
    EXPECT_EQ(sets[0].where, "screens/stage1-1.yaml:4");
    EXPECT_EQ(sets[1].set.files, std::vector<std::string>{"stage1-2"});
    // The repeated titles that fail the folder as one set are no problem here, because each
    // screen's set is checked by itself.
    const auto problems = validateContent(kSets);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The stage screens as the game plays them: layouts from the fixture, save slots in a real
// database file.
class StageSets : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        // The content root is global to the process; it is kept here so that TearDown can give
        // later tests the one they had.
        previousRoot = engine::contentRoot();
        engine::setContentRoot(kSets);
        forgetSharedDatabases();
        folder =
            fs::temp_directory_path() /
            ("casebook-sets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name can repeat from one run to the next, and slots left in an old database
        // would be found by these tests.
        fs::remove_all(folder);
        fs::create_directories(folder);
        database = engine::Database::open(folder / "casebook.db");
        store = std::make_unique<engine::PrefsStore>(*database);
        engine::Prefs::use(store.get());
        world = std::make_unique<engine::World>();
        world->setScreenSource(std::make_unique<engine::LayoutScreenSource>(kSets));
    }
    void TearDown() override {
        // The world goes first, while the preferences and the database that its objects may use
        // are still open.
        world.reset();
        engine::Prefs::use(nullptr);
        store.reset();
        database.reset();
        fs::remove_all(folder);
        forgetSharedDatabases();
        engine::setContentRoot(previousRoot);
    }

    DialogueController& controller() {
        DialogueController* live = DialogueController::instance();
        EXPECT_NE(live, nullptr);
        return *live;
    }

    fs::path previousRoot;
    fs::path folder;
    std::unique_ptr<engine::Database> database;
    std::unique_ptr<engine::PrefsStore> store;
    std::unique_ptr<engine::World> world;
};

TEST_F(StageSets, ResetAndRestartBringBackExactlyTheStagesSet) {
    engine::Harness harness(*world);
    ASSERT_TRUE(harness.load("stage1-2"));
    // This reference is used again after the reset, so the test also relies on the controller
    // refilling the same state object rather than making a new one.
    DialogueState& state = controller().state();
    state.setVariable("Clue2", Variant::ofInt(3));
    state.setVariable("BestSelect", Variant::ofInt(1));
    state.setQuestState("note1-1", QuestState::Success);
    state.setActorField("manager", "Display Name", Variant::ofText("王組長"));
    // The stage's own name is a variable as well, and the reset must bring it back to 0 like the
    // others.
    state.setVariable("stage1-2", Variant::ofInt(99));
    SaveSlots slots(engine::Prefs::current().database());
    // Slot 1 is filled so that deleting slot 2 has a neighbour it could harm; it must still exist
    // at the end.
    ASSERT_TRUE(slots.save(1, state));  // stage 1-1's slot, saved by its own visit

    // The restart: the stage's slot goes, the database comes back from the set's files.
    controller().deleteSlot(2);
    // After this, each value set above must be back at what the files say: the numbers at 0, the
    // quest unassigned and the manager's first name.
    controller().resetDatabase();
    EXPECT_EQ(state.asInt("Clue2"), 0);
    EXPECT_EQ(state.asInt("BestSelect"), 0);
    EXPECT_EQ(state.asInt("stage1-2"), 0);
    EXPECT_EQ(state.questState("note1-1"), QuestState::Unassigned);
    EXPECT_EQ(state.displayName("manager"), "組長");
    EXPECT_EQ(state.variable("Clue1"), nullptr) << "the other stage's variables are not this set's";
    EXPECT_TRUE(slots.exists(1)) << "the other stage's slot is untouched";
}

TEST_F(StageSets, TheNextStageScreenBringsItsOwnSet) {
    engine::Harness harness(*world);
    ASSERT_TRUE(harness.load("stage1-1"));
    DialogueController* first = &controller();
    EXPECT_EQ(firstLine(first->database(), "Presentation"), "第 1 關的提報。");
    // One value from each kind of file: BestSelect comes from the shared file and must still be 2
    // on the next stage, while Clue1 belongs to stage 1-1 and must be gone there.
    first->state().setVariable("BestSelect", Variant::ofInt(2));
    first->state().setVariable("Clue1", Variant::ofInt(5));

    ASSERT_TRUE(harness.load("stage1-2"));
    harness.frames(1);
    EXPECT_EQ(&controller(), first) << "the controller survives the screen change";
    EXPECT_EQ(firstLine(controller().database(), "Presentation"), "第 2 關的提報。");
    EXPECT_EQ(controller().state().asInt("BestSelect"), 2) << "a shared value keeps running";
    EXPECT_EQ(controller().state().variable("Clue1"), nullptr);
    EXPECT_EQ(controller().state().asInt("Clue2"), 0);
    // Both sets have a conversation titled "End", so it must still start after the change of set.
    EXPECT_TRUE(controller().startConversation("End"));

    // The new set's interpreter takes the World's functions; the old one is gone from the
    // registry (under the sanitizers a registration reaching it would be a use after free).
    ScriptRegistry::of(*world).registerTypedFunction("Ping", [](int) {});
    // The expression is evaluated by the controller's current interpreter, so it holds only if the
    // function registered just now reached that one.
    EXPECT_TRUE(controller().scripts().condition("type(Ping) == \"function\"", "test"));
}

}  // namespace
}  // namespace dialogue
