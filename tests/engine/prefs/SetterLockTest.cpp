/*
 * Checks what a preference setter does while another SQLite connection holds the write lock on the
 * same file. The fixture opens the database through Database and PrefsStore and adds a raw
 * connection that takes the lock and later gives it back. One test releases the lock while the
 * setter waits; the other keeps it until the setter gives up and holds the value in memory.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

// Another connection to the same file holds the write lock, as the checkpoint worker does
// while it starts the log over.
class SetterLock : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::clear();
        db = Database::open(folder / "casebook.db");
        ASSERT_TRUE(db->persistent());
        store = std::make_unique<PrefsStore>(*db);
        // Opened without SQLITE_OPEN_CREATE, so the file must already exist; Database::open has to
        // come first.
        ASSERT_EQ(sqlite3_open_v2((folder / "casebook.db").c_str(), &other, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_close_v2(other);
        Log::setStderrEnabled(true);
    }
    bool onOther(const char* sql) {
        return sqlite3_exec(other, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    test::TempFolder folder;
    std::unique_ptr<Database> db;
    std::unique_ptr<PrefsStore> store;
    // Stays null if SetUp stops early; sqlite3_close_v2 accepts null, so TearDown still works.
    sqlite3* other = nullptr;
};

TEST_F(SetterLock, ASetterWaitsForAnotherWriterAndCommitsAfterIt) {
    ASSERT_TRUE(onOther("BEGIN IMMEDIATE"));
    ASSERT_TRUE(onOther("INSERT INTO prefs (key, value) VALUES ('EXP', 5)"));
    // The setter blocks, so it runs on its own thread and leaves this one free to commit.
    auto setter = std::async(std::launch::async, [&] { return store->setInt("GAMECOIN", 17); });
    // The setter cannot finish while the other transaction holds the lock.
    EXPECT_EQ(setter.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
    ASSERT_TRUE(onOther("COMMIT"));
    EXPECT_TRUE(setter.get());
    EXPECT_EQ(store->getInt("GAMECOIN", 0), 17);
    EXPECT_EQ(store->getInt("EXP", 0), 5);
}

TEST_F(SetterLock, ALockThatIsNeverGivenBackKeepsTheValueInMemoryUntilTheFileTakesIt) {
    ASSERT_TRUE(onOther("BEGIN IMMEDIATE"));
    ASSERT_TRUE(onOther("INSERT INTO prefs (key, value) VALUES ('EXP', 5)"));
    // Called on this thread, which holds the lock through the other connection, so the lock cannot
    // be released before the setter returns.
    EXPECT_TRUE(store->setInt("GAMECOIN", 17)) << "the game keeps the value instead of hanging";
    EXPECT_TRUE(Log::contains("locked"));
    EXPECT_FALSE(db->saving());
    EXPECT_EQ(store->getInt("GAMECOIN", 0), 17);
    ASSERT_TRUE(onOther("ROLLBACK"));

    EXPECT_TRUE(store->setInt("TICKETS", 4));
    EXPECT_TRUE(db->saving()) << "the next write took the waiting one along";
    EXPECT_FALSE(store->hasKey("EXP"));
    // Read through the other connection, so the sum of 21 comes from the file and not from the
    // store's memory. The rolled back 5 would make it 26.
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT sum(value) FROM prefs", -1, &read, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 17 + 4) << "both values are in the file";
    sqlite3_finalize(read);
}

}  // namespace
}  // namespace engine
