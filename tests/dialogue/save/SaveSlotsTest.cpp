/*
 * Checks that a DialogueState survives being written to a numbered slot in a database file, and
 * that a bad slot leaves the state alone. SaveSlots keeps a header row per slot in dialogue_slot
 * (format, content version, value count, checksum) and the values in dialogue_slot_value; some
 * tests edit these rows by SQL to stand for old or damaged saves. Most tests follow one path:
 * play() changes the state, save() stores it, reset() clears it, load() brings it back and
 * expectPlayed() compares.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueController.h"
#include "dialogue/save/SaveSlots.h"
#include "dialogue/SaveSystemMethods.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace dialogue {
namespace {

namespace fs = std::filesystem;

const std::string kConversations = CASEBOOK_SOURCE_DIR "/tests/dialogue/core/data/conversations";

// Load errors are dropped here, so a broken fixture shows up only as failed expectations in the
// tests.
std::shared_ptr<const DialogueDatabase> fixture() {
    std::vector<std::string> errors;
    return std::make_shared<const DialogueDatabase>(loadDatabase(kConversations, errors));
}

class Slots : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        // The test's name keeps the folders apart. For a parameterized test it contains a slash,
        // as in "AreLogged.../RowLost", which makes a folder within a folder; create_directories
        // below copes with that.
        folder =
            fs::temp_directory_path() /
            ("casebook-slots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        database = engine::Database::open(folder / "casebook.db");
    }
    void TearDown() override {
        // The database is closed before its file is deleted.
        database.reset();
        fs::remove_all(folder);
    }

    // Covers each kind of value a slot must carry: integer, boolean, number, text with a line
    // break, quest state and actor field. "Fresh" is not among the fixture's variables, so loading
    // has to create it. Keep expectPlayed() in step with any change.
    void play(DialogueState& s) {
        s.setVariable("BestSelect", Variant::ofInt(2));
        s.setVariable("Presentation", Variant::ofBool(true));
        s.setVariable("Pi", Variant::ofNumber(0.1));
        s.setVariable("Fresh", Variant::ofText("新的\n兩行"));
        s.setQuestState("note1-1", QuestState::Failure);
        s.setQuestState("note1-7", QuestState::Success);
        s.setActorField("manager", "Display Name", Variant::ofText("王組長"));
    }

    void expectPlayed(const DialogueState& s) {
        EXPECT_EQ(s.asInt("BestSelect"), 2);
        EXPECT_TRUE(s.asBool("Presentation"));
        EXPECT_EQ(s.asNumber("Pi"), 0.1);
        EXPECT_EQ(s.asText("Fresh"), "新的\n兩行");
        EXPECT_EQ(s.questState("note1-1"), QuestState::Failure);
        EXPECT_EQ(s.questState("note1-7"), QuestState::Success);
        EXPECT_EQ(s.displayName("manager"), "王組長");
    }

    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    void execute(const std::string& sql) { ASSERT_TRUE(database->execute(sql)); }

    fs::path folder;
    std::unique_ptr<engine::Database> database;
    DialogueState state{fixture()};
};

TEST_F(Slots, SaveLoadRoundTripSurvivesReopeningTheFile) {
    play(state);
    {
        SaveSlots slots(*database);
        ASSERT_TRUE(slots.save(3, state));
        EXPECT_TRUE(slots.exists(3));
        EXPECT_FALSE(slots.exists(4));
    }
    // The new connection is opened before the assignment closes the old one. The SaveSlots above
    // had to end first, as it was made on the old database.
    database = engine::Database::open(folder / "casebook.db");
    state.reset();
    SaveSlots slots(*database);
    ASSERT_EQ(slots.load(3, state), SaveSlots::LoadResult::Loaded);
    expectPlayed(state);
}

TEST_F(Slots, AnEmptySlotChangesNothingAndSaysSo) {
    play(state);
    SaveSlots slots(*database);
    EXPECT_EQ(slots.load(5, state), SaveSlots::LoadResult::Empty);
    expectPlayed(state);
    EXPECT_TRUE(engine::Log::contains("存檔欄位 5 是空的"));
}

TEST_F(Slots, DeletingEmptiesTheSlotAndLeavesTheOthers) {
    SaveSlots slots(*database);
    play(state);
    slots.save(1, state);
    slots.save(2, state);
    ASSERT_TRUE(slots.remove(1));
    state.reset();
    EXPECT_EQ(slots.load(1, state), SaveSlots::LoadResult::Empty);
    EXPECT_EQ(state.asInt("BestSelect"), 0);
    EXPECT_EQ(slots.load(2, state), SaveSlots::LoadResult::Loaded);
    expectPlayed(state);
}

TEST_F(Slots, ASaveReplacesTheWholeSlotAndLoadingStartsFromTheInitialValues) {
    SaveSlots slots(*database);
    play(state);
    slots.save(1, state);
    state.reset();
    state.setVariable("NoteNumber", Variant::ofInt(1));
    slots.save(1, state);
    // Puts values into the state that slot 1 no longer holds. The second save replaced the first,
    // so loading must set BestSelect back from 2 to 0 and remove "Fresh" instead of merging the
    // slot into what is there.
    play(state);
    ASSERT_EQ(slots.load(1, state), SaveSlots::LoadResult::Loaded);
    EXPECT_EQ(state.asInt("NoteNumber"), 1);
    EXPECT_EQ(state.asInt("BestSelect"), 0);
    EXPECT_EQ(state.variable("Fresh"), nullptr);
    EXPECT_EQ(state.displayName("manager"), "組長");
}

TEST_F(Slots, SlotsCountFromOne) {
    SaveSlots slots(*database);
    EXPECT_FALSE(slots.save(0, state));
    EXPECT_FALSE(slots.remove(-1));
    EXPECT_EQ(slots.load(0, state), SaveSlots::LoadResult::Empty);
}

TEST_F(Slots, AFormatOneSlotIsMigratedAndWrittenBackInTheCurrentFormat) {
    SaveSlots slots(*database);  // creates the tables
    // Rows as format 1 wrote them: no owner, and quest states as integers, where 2 must come back
    // as Success and 3 as Failure.
    const std::vector<SaveSlots::SlotValue> old{
        {"variable", "", "BestSelect", "int", "1"},
        {"variable", "", "Greeting", "text", "晚安"},
        {"quest", "", "note1-1", "int", "2"},
        {"quest", "", "report001", "int", "3"},
    };
    // The header reads slot 4, format 1, content version 6, four values, then the checksum. Count
    // and checksum must fit the rows inserted below, or the slot could count as damaged before any
    // migration.
    execute("INSERT INTO dialogue_slot VALUES (4, 1, 6, 4, " +
            std::to_string(SaveSlots::checksumOf(old)) + ")");
    for (const auto& v : old)
        execute("INSERT INTO dialogue_slot_value VALUES (4, '" + v.section + "', '', '" + v.name +
                "', '" + v.kind + "', '" + v.value + "')");

    ASSERT_EQ(slots.load(4, state), SaveSlots::LoadResult::Loaded);
    EXPECT_EQ(state.asInt("BestSelect"), 1);
    EXPECT_EQ(state.asText("Greeting"), "晚安");
    EXPECT_EQ(state.questState("note1-1"), QuestState::Success);
    EXPECT_EQ(state.questState("report001"), QuestState::Failure);
    EXPECT_EQ(state.displayName("manager"), "組長");  // format 1 kept no actor fields
    EXPECT_TRUE(engine::Log::contains("存檔欄位 4 存於內容版本 6，目前是 7"));
    EXPECT_TRUE(engine::Log::contains("已從格式 1 轉成格式 2"));

    engine::Statement format = database->prepare("SELECT format FROM dialogue_slot WHERE slot = 4");
    ASSERT_EQ(format.step(), engine::Statement::Step::Row);
    EXPECT_EQ(format.columnInt(0), SaveSlots::kFormatVersion);
    // The second load reads what the migration wrote back, so a state converted twice or stored
    // wrongly would show here.
    state.reset();
    ASSERT_EQ(slots.load(4, state), SaveSlots::LoadResult::Loaded);
    EXPECT_EQ(state.questState("report001"), QuestState::Failure);
}

struct Damage {
    const char* name;
    const char* sql;
    bool keepChecksum;  // false: the header's checksum is recomputed to match the damage
};

class DamagedSlots : public Slots, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSlots, AreLoggedAndTreatedAsEmptyWithoutLoadingHalf) {
    SaveSlots slots(*database);
    play(state);
    ASSERT_TRUE(slots.save(2, state));
    execute(GetParam().sql);
    // With a checksum and count that fit the changed rows, the damage gets past those checks and
    // has to be found when the values themselves are read.
    if (!GetParam().keepChecksum) {
        std::vector<SaveSlots::SlotValue> rows;
        engine::Statement read = database->prepare(
            "SELECT section, owner, name, kind, value FROM dialogue_slot_value WHERE slot = 2");
        while (read.step() == engine::Statement::Step::Row)
            rows.push_back({read.columnText(0), read.columnText(1), read.columnText(2),
                            read.columnText(3), read.columnText(4)});
        execute(
            "UPDATE dialogue_slot SET checksum = " + std::to_string(SaveSlots::checksumOf(rows)) +
            ", value_count = " + std::to_string(rows.size()) + " WHERE slot = 2");
    }
    state.reset();
    // A mark that must outlive the failed load: if load() reset the state before finding the
    // damage, the 9 would be gone.
    state.setVariable("NoteNumber", Variant::ofInt(9));
    EXPECT_EQ(slots.load(2, state), SaveSlots::LoadResult::Damaged);
    EXPECT_EQ(state.asInt("NoteNumber"), 9);
    EXPECT_EQ(state.asInt("BestSelect"), 0);
    EXPECT_EQ(state.questState("note1-1"), QuestState::Unassigned);
    EXPECT_TRUE(engine::Log::contains("存檔欄位 2 損壞"));
}

// The first two cases keep the old checksum, so it no longer fits the rows. NewerFormat touches
// only the header, and the checksum is taken over the value rows, so nothing needs to be
// recomputed there.
INSTANTIATE_TEST_SUITE_P(
    Slots, DamagedSlots,
    ::testing::Values(
        Damage{"ValueChanged",
               "UPDATE dialogue_slot_value SET value = '5' WHERE name = 'BestSelect'", true},
        Damage{"RowLost", "DELETE FROM dialogue_slot_value WHERE name = 'Pi'", true},
        Damage{"IntegerThatDoesNotRead",
               "UPDATE dialogue_slot_value SET value = 'two' WHERE name = 'BestSelect'", false},
        Damage{"UnknownKind", "UPDATE dialogue_slot_value SET kind = 'table' WHERE name = 'Pi'",
               false},
        Damage{"UnknownQuestState",
               "UPDATE dialogue_slot_value SET value = 'done' WHERE name = 'note1-1'", false},
        Damage{"UnknownSection",
               "UPDATE dialogue_slot_value SET section = 'inventory' WHERE name = 'Pi'", false},
        Damage{"NewerFormat", "UPDATE dialogue_slot SET format = 9", true}),
    [](const auto& param) { return std::string(param.param.name); });

// The game's route: the controller's state, the installed preferences store's database and
// the save-system methods component.
TEST_F(Slots, TheSaveSystemMethodsWorkOnTheControllerAndTheGamesDatabase) {
    engine::PrefsStore store(*database);
    engine::Prefs::use(&store);
    {
        engine::World world;
        engine::Node* manager = world.createNode("Dialogue Manager");
        // The node is switched off while the controller is added, so that its conversations folder
        // is set by the time it becomes active.
        manager->setActive(false);
        auto* controller = manager->addComponent<DialogueController>();
        controller->conversations = kConversations;
        manager->setActive(true);
        auto* methods = world.createNode("SaveButton")->addComponent<SaveSystemMethods>();

        play(controller->state());
        methods->saveSlot(10);
        methods->resetDatabase();
        // Shows that the reset took effect; without it, values that were never cleared could pass
        // for loaded ones.
        EXPECT_EQ(controller->state().asInt("BestSelect"), 0);
        methods->loadSlot(10);
        expectPlayed(controller->state());
        methods->deleteSlot(10);
        methods->resetDatabase();
        methods->loadSlot(10);
        EXPECT_EQ(controller->state().asInt("BestSelect"), 0);
        EXPECT_TRUE(store.getInt("untouched", 5) == 5);
    }
    // The World has gone by now. The store is a local variable, so it must be uninstalled before
    // the test returns and destroys it.
    engine::Prefs::use(nullptr);
}

}  // namespace
}  // namespace dialogue
