/*
 * Checks a key-value store kept in an SQLite table by writing through it, reading back and looking
 * at the log lines it leaves. A test opens a Database on a file in a new temporary folder and
 * builds a PrefsStore on a reference to it, so the database is declared first and outlives the
 * store. The log is shared by the whole process, and the tests that count its lines rely on it
 * being emptied before they start.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

class PrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::clear();
    }
    test::TempFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    std::filesystem::path file = folder / "casebook.db";
};

TEST_F(PrefsStoreTest, AbsentKeysGiveTheDefaults) {
    auto db = Database::open(file);
    PrefsStore store(*db);
    EXPECT_EQ(store.getInt("TICKETS", 2), 2);
    EXPECT_EQ(store.getText("SLOT8CHOICE"), "");
    EXPECT_FALSE(store.hasKey("TICKETS"));
}

TEST_F(PrefsStoreTest, ValuesSurviveClosingAndReopening) {
    {
        // The inner scope ends the store and then the database, so the reads further down go
        // through a new connection to the file.
        auto db = Database::open(file);
        PrefsStore store(*db);
        EXPECT_TRUE(store.setInt("GAMECOIN", 17));
        EXPECT_TRUE(store.setInt("GAMECOIN", -3));
        EXPECT_TRUE(store.setInt("EXP", 2147483647));
        EXPECT_TRUE(store.setText("SLOT8CHOICE", "去找店員問話"));
    }
    auto db = Database::open(file);
    PrefsStore store(*db);
    EXPECT_EQ(store.getInt("GAMECOIN", 0), -3);
    EXPECT_EQ(store.getInt("EXP", 0), 2147483647);
    EXPECT_EQ(store.getText("SLOT8CHOICE"), "去找店員問話");
    EXPECT_TRUE(store.hasKey("GAMECOIN"));
    EXPECT_TRUE(db->movedAsideTo().empty());
}

TEST_F(PrefsStoreTest, KeysAndTextsAreStoredLiterally) {
    auto db = Database::open(file);
    PrefsStore store(*db);
    // Pasted into the text of a statement, this key would close the string and the bracket and
    // drop the table.
    const std::string key = "Level_1_2_Selection: x'); DROP TABLE prefs; --";
    // The length of 5 is spelled out because a string built from the bare literal would end at the
    // zero byte after "a".
    const std::string text = std::string("a\0b'\"", 5);
    store.setInt(key, 1);
    store.setText("T", text);
    EXPECT_EQ(store.getInt(key, 0), 1);
    EXPECT_EQ(store.getText("T"), text);
    EXPECT_FALSE(store.hasKey("Level_1_2_Selection: x"));
}

TEST_F(PrefsStoreTest, AValueOfTheOtherKindGivesTheDefaultAndIsLoggedOnce) {
    auto db = Database::open(file);
    PrefsStore store(*db);
    store.setText("TICKETS", "many");
    store.setInt("SLOT8CHOICE", 8);
    EXPECT_EQ(store.getInt("TICKETS", 2), 2);
    // The second read must give the default again without a second log line; the count of 1 below
    // depends on it.
    EXPECT_EQ(store.getInt("TICKETS", 2), 2);
    EXPECT_EQ(store.getText("SLOT8CHOICE"), "");
    EXPECT_EQ(Log::count("\"TICKETS\" holds a text"), 1u);
    EXPECT_EQ(Log::count("\"SLOT8CHOICE\" holds an integer"), 1u);

    // An integer written from outside the game that does not fit in 32 bits.
    ASSERT_TRUE(db->execute("INSERT INTO prefs VALUES ('GAMECOIN', 9000000000)"));
    // Cut down to its low 32 bits, 9000000000 would read as 410065408; the caller's default is
    // expected instead.
    EXPECT_EQ(store.getInt("GAMECOIN", 0), 0);
    EXPECT_TRUE(Log::contains("\"GAMECOIN\" holds an integer outside 32 bits"));
}

TEST_F(PrefsStoreTest, EraseAllEmptiesTheStore) {
    auto db = Database::open(file);
    PrefsStore store(*db);
    store.setInt("A", 1);
    store.setText("B", "b");
    EXPECT_TRUE(store.eraseAll());
    EXPECT_FALSE(store.hasKey("A"));
    EXPECT_FALSE(store.hasKey("B"));
    store.setInt("A", 5);
    EXPECT_EQ(store.getInt("A", 0), 5);
}

TEST_F(PrefsStoreTest, SaveMovesTheLogIntoTheMainFile) {
    auto db = Database::open(file);
    PrefsStore store(*db);
    for (int i = 0; i < 50; ++i)
        store.setInt("K" + std::to_string(i), i);
    const std::filesystem::path wal = file.string() + "-wal";
    // Without something in the log beforehand, the zero size after save() would prove nothing.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    EXPECT_EQ(store.getInt("K49", 0), 49);
}

TEST_F(PrefsStoreTest, CurrentStoreFallsBackToMemoryAndForgetsADestroyedStore) {
    Prefs::use(nullptr);
    Prefs::current().setInt("X", 4);
    EXPECT_EQ(Prefs::current().getInt("X", 0), 4);
    EXPECT_FALSE(Prefs::current().database().persistent());
    {
        auto db = Database::open(file);
        PrefsStore store(*db);
        Prefs::use(&store);
        EXPECT_EQ(&Prefs::current(), &store);
        // X went into the memory store, so the store on the file must not know it.
        EXPECT_FALSE(Prefs::current().hasKey("X"));
    }
    // Nothing called Prefs::use again: the end of the store alone must bring the fallback back,
    // still holding the 4 written at the start.
    EXPECT_FALSE(Prefs::current().database().persistent());
    EXPECT_EQ(Prefs::current().getInt("X", 0), 4);
}

}  // namespace
}  // namespace engine
