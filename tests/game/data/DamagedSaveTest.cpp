/*
 * Writes a full played game into a database, damages the file with garbage bytes, and checks what
 * the next openGameDatabase saves from it. Each parameter row names the table whose page is hit
 * and the losses allowed for it, and the same test body runs for all rows. After counting what
 * survived, the body writes again and reopens the database, since a repair must also leave a store
 * that works.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "game/data/GameDatabase.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/data/PlayedGame.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::PlayedGame;

constexpr int kPageSize = 4096;
// 16 stage statuses, 4 chapter statuses, 400 read marks and the coins make 421 rows. A row added
// to PlayedGame::write has to be added here too.
constexpr int kPrefsRows = PlayedGame::kStages + 4 + PlayedGame::kReadMarks + 1;

std::string garbage(std::size_t count) {
    // The fixed seed gives the same bytes on every run, so a failing case can be repeated.
    std::mt19937 random(11);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

struct Page {
    // Counted from 1 as SQLite does, so 0 means that no page was found.
    int number = 0;
    int rows = 0;
};

// A leaf page from the middle of a table, and how many rows it holds.
Page middleLeafOf(const fs::path& file, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // When the query cannot be prepared it stays null, the loop below adds nothing, and the result
    // is Page{} with number 0, which the test rejects before it writes anywhere.
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT pageno, ncell FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' "
                       "ORDER BY pageno",
                       -1, &query, nullptr);
    sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<Page> leaves;
    while (sqlite3_step(query) == SQLITE_ROW)
        leaves.push_back({sqlite3_column_int(query, 0), sqlite3_column_int(query, 1)});
    sqlite3_finalize(query);
    sqlite3_close(db);
    // With five leaves this takes index 2; with a single leaf it takes that one.
    return leaves.empty() ? Page{} : leaves[leaves.size() / 2];
}

void overwritePage(const fs::path& file, int page) {
    // Opening for reading as well as writing keeps the rest of the file; writing alone would
    // truncate it.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Pages count from 1, so page 3 starts at byte 2 * 4096 = 8192. The offset is right only while
    // kPageSize is the page size of the database.
    out.seekp(static_cast<std::streamoff>(page - 1) * kPageSize);
    out << garbage(kPageSize);
}

struct Damage {
    const char* name;
    const char* table;  // whose middle leaf page is overwritten; nullptr: the whole file
    // Whether opening must report that it moved the damaged file away.
    bool movedAside;
    const char* emptiedModule;  // nullptr when none
    bool slotsLost;             // whether some save slots may be lost
    // All or nothing: either every stage has its whole transcript or none has.
    bool transcriptsKept;
};

class DamagedSave : public ::testing::TestWithParam<Damage> {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        // The handle ends with SetUp, so the database is released before the test overwrites bytes
        // in its file.
        auto db = openGameDatabase(folder.path());
        PlayedGame::write(*db);
    }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    // Must stay above file, whose initializer uses it.
    engine::test::TempFolder folder;
    fs::path file = folder / std::string(kDatabaseFileName);
};

TEST_P(DamagedSave, CostsOnlyWhatNoLongerReads) {
    const Damage& damage = GetParam();
    Page page;
    if (damage.table) {
        page = middleLeafOf(file, damage.table);
        ASSERT_GT(page.number, 0);
        overwritePage(file, page.number);
    } else {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage(8 * kPageSize);
    }

    auto db = openGameDatabase(folder.path());
    engine::PrefsStore prefs(*db);
    EXPECT_EQ(db->movedAsideTo().empty(), !damage.movedAside);
    EXPECT_TRUE(db->saving());
    if (damage.emptiedModule) {
        EXPECT_EQ(db->emptiedModules(), std::vector<std::string>{damage.emptiedModule});
    } else {
        EXPECT_TRUE(db->emptiedModules().empty());
    }

    // Progress comes through whole unless the damage lies on its own page; then every row but
    // those on that page, and none with a wrong value.
    const int lostPrefs = damage.table && std::string(damage.table) == "prefs" ? page.rows : 0;
    int prefsRows = 0;
    if (damage.table) {
        engine::Statement count = db->prepare("SELECT count(*) FROM prefs");
        ASSERT_EQ(count.step(), engine::Statement::Step::Row);
        prefsRows = static_cast<int>(count.columnInt(0));
        EXPECT_EQ(prefsRows, kPrefsRows - lostPrefs);
        // A whole game scores 16 + 400 + 1 = 417; the four chapter statuses are not in this sum.
        // If the page held 50 of these rows, 367 must remain. The min stops the expected value at
        // zero if the page held more than 417 rows.
        EXPECT_EQ(PlayedGame::clearedStages(prefs) + PlayedGame::readMarks(prefs) +
                      (prefs.getInt("GAMECOIN", 0) == PlayedGame::kCoins ? 1 : 0),
                  PlayedGame::kStages + PlayedGame::kReadMarks + 1 -
                      std::min(lostPrefs, PlayedGame::kStages + PlayedGame::kReadMarks + 1));
    } else {
        EXPECT_FALSE(prefs.hasKey("GAMECOIN"));
    }
    RecordProperty("prefs_rows_kept", prefsRows);
    RecordProperty("prefs_rows_on_the_damaged_page", lostPrefs);

    const int slots = PlayedGame::loadableSlots(*db);
    RecordProperty("save_slots_kept", slots);
    // Where slots may be lost, their number is only recorded in the test report and not checked.
    if (damage.table && !damage.slotsLost) {
        EXPECT_EQ(slots, PlayedGame::kStages);
    }
    const int transcripts = PlayedGame::wholeTranscripts(*db);
    RecordProperty("transcripts_kept", transcripts);
    EXPECT_EQ(transcripts, damage.transcriptsKept ? PlayedGame::kStages : 0);
    for (const engine::SalvagedTable& table : db->salvaged())
        RecordProperty("salvaged_" + table.name, table.rows);

    // The store goes on working, and the next start finds nothing wrong.
    dialogue::TranscriptStore transcript(*db);
    EXPECT_TRUE(transcript.append(0, PlayedGame::transcriptLine(0, 0)));
    // PlayedGame::write stores no TICKETS, so the 7 read after reopening can only come from this
    // write.
    EXPECT_TRUE(prefs.setInt("TICKETS", 7));
    // Closes the first handle before the file is opened again. The stores built on it must not be
    // used from here on.
    db.reset();
    auto reopened = openGameDatabase(folder.path());
    EXPECT_TRUE(reopened->movedAsideTo().empty());
    EXPECT_TRUE(reopened->emptiedModules().empty());
    EXPECT_EQ(engine::PrefsStore(*reopened).getInt("TICKETS", 0), 7);
    EXPECT_FALSE(dialogue::TranscriptStore(*reopened).load(0).empty());
}

// A bad transcript page empties the transcripts and leaves the file in place, while a bad page in
// the other two tables has the file moved aside and its readable rows carried over.
INSTANTIATE_TEST_SUITE_P(
    Storage, DamagedSave,
    ::testing::Values(Damage{"ATranscriptPage", "dialogue_transcript_line", false,
                             "dialogue_transcripts", false, false},
                      Damage{"AProgressPage", "prefs", true, nullptr, false, true},
                      Damage{"ASaveSlotPage", "dialogue_slot_value", true, nullptr, true, true},
                      Damage{"TheWholeFile", nullptr, true, nullptr, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
