/*
 * Opens databases that are damaged, empty, left with a log, or written by a newer game, and checks
 * what survives. Damaged files are made by writing bytes directly or by cutting and overwriting a
 * real store; opening must then move the file aside and start afresh. Many tests use inner scopes
 * or temporaries to close one connection before the file is touched or opened again, and that
 * order matters, because SQLite tidies up its log on the last close.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <regex>

#include "engine/core/Log.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. It also makes a
// shorter result the beginning of a longer one.
std::string randomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// A store with enough keys to span many pages, all of it checkpointed into the main file.
void writePlayedStore(const fs::path& file) {
    auto db = Database::open(file);
    PrefsStore store(*db);
    // 1500 values of 60 characters are 90,000 bytes of text, about 22 pages of 4096 bytes, so the
    // cuts and overwrites used below fall inside the file.
    for (int i = 0; i < 1500; ++i) {
        store.setText("NOTE_TEXT" + std::to_string(i), std::string(60, 'a' + i % 26));
    }
    store.save();
}

class DatabaseRecoveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::clear();
    }
    // Must be declared before file, whose initialiser uses it.
    test::TempFolder folder;
    fs::path file = folder / "casebook.db";
};

struct DamagedFile {
    // Becomes the last part of the test's name, for which GoogleTest allows letters, digits and
    // underscores.
    const char* name;
    std::function<void(const fs::path&)> make;
};

class DamagedFileTest : public DatabaseRecoveryTest,
                        public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(file);
    // One case puts a folder in the file's place. It has no bytes to compare, so only the move
    // itself is checked for it.
    const bool wasFile = fs::is_regular_file(file);
    const std::string before = wasFile ? readBytes(file) : "";

    auto db = Database::open(file);
    ASSERT_TRUE(db->persistent());
    const fs::path aside = db->movedAsideTo();
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                 std::regex(R"(casebook\.db\.damaged-\d{8}-\d{6})")));
    EXPECT_TRUE(fs::exists(aside));
    if (wasFile) {
        EXPECT_TRUE(readBytes(aside) == before) << "the damaged file is kept as it was";
    }
    EXPECT_TRUE(Log::contains("is damaged"));
    EXPECT_TRUE(Log::contains(aside.filename().string()));

    PrefsStore store(*db);
    EXPECT_EQ(store.getInt("TICKETS", 2), 2);
    EXPECT_TRUE(store.setInt("TICKETS", 5));
    // Closes the connection, so the value read next has to come from disk. The second open must
    // also accept the fresh store and move nothing.
    db.reset();
    auto reopened = Database::open(file);
    EXPECT_TRUE(reopened->movedAsideTo().empty());
    EXPECT_EQ(PrefsStore(*reopened).getInt("TICKETS", 2), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Recovery, DamagedFileTest,
    ::testing::Values(
        DamagedFile{"Garbage", [](const fs::path& f) { writeBytes(f, randomBytes(4096)); }},
        DamagedFile{"FewBytesOfGarbage", [](const fs::path& f) { writeBytes(f, "garbage!!"); }},
        DamagedFile{"HeaderThenGarbage",
                    [](const fs::path& f) {
                        // The explicit length keeps the zero byte that ends SQLite's 16-byte
                        // signature; without it the string would stop at 15. With 8176 random
                        // bytes the file is 8192 long, two whole pages of 4096.
                        writeBytes(f, std::string("SQLite format 3\0", 16) + randomBytes(8176));
                    }},
        DamagedFile{"TruncatedToHalf",
                    [](const fs::path& f) {
                        writePlayedStore(f);
                        fs::resize_file(f, fs::file_size(f) / 2);
                    }},
        DamagedFile{"TruncatedInsideAPage",
                    [](const fs::path& f) {
                        writePlayedStore(f);
                        // One full page of 4096 bytes and 904 bytes of the next remain.
                        fs::resize_file(f, 5000);
                    }},
        DamagedFile{"TruncatedInsideTheHeader",
                    [](const fs::path& f) {
                        writePlayedStore(f);
                        // Shorter than the 100-byte header of an SQLite file, though the signature
                        // at its start is intact.
                        fs::resize_file(f, 60);
                    }},
        DamagedFile{"PagesOverwritten",
                    [](const fs::path& f) {
                        writePlayedStore(f);
                        // Opening for input and output together keeps the content; output alone
                        // would empty the file.
                        std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
                        // Starts at byte 12,288 and replaces two pages' worth, leaving the header
                        // and the first three pages as they were. The damage is therefore not
                        // visible at the start of the file.
                        out.seekp(4096 * 3);
                        out << randomBytes(4096 * 2);
                    }},
        DamagedFile{"UnreadableBecauseAFolder",
                    [](const fs::path& f) { fs::create_directories(f / "inside"); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DatabaseRecoveryTest, AZeroByteFileIsANewEmptyStore) {
    // SQLite takes an empty file for a new database, so this must not count as damage.
    writeBytes(file, "");
    auto db = Database::open(file);
    EXPECT_TRUE(db->movedAsideTo().empty());
    EXPECT_FALSE(Log::contains("is damaged"));
    PrefsStore store(*db);
    EXPECT_TRUE(store.setInt("TICKETS", 1));
    EXPECT_EQ(store.getInt("TICKETS", 2), 1);
}

TEST_F(DatabaseRecoveryTest, AGoodFileWithAnUncheckpointedLogIsKept) {
    const fs::path copy = folder / "copy.db";
    {
        auto db = Database::open(file);
        PrefsStore store(*db);
        store.setInt("GAMECOIN", 40);
        // Copy while the connection is open: the value sits only in the WAL, as after a kill.
        fs::copy_file(file, copy);
        // The copy needs its log under the matching name, since SQLite looks for the database's
        // name with "-wal" added.
        fs::copy_file(file.string() + "-wal", copy.string() + "-wal");
    }
    auto db = Database::open(copy);
    EXPECT_TRUE(db->movedAsideTo().empty());
    EXPECT_EQ(PrefsStore(*db).getInt("GAMECOIN", 0), 40);
}

TEST_F(DatabaseRecoveryTest, TheLogOfADamagedFileMovesWithItAndIsNotReplayed) {
    {
        auto db = Database::open(file);
        PrefsStore store(*db);
        store.setInt("GAMECOIN", 40);
        store.save();
        // Changing a value in place leaves the header page out of the WAL, so the WAL alone
        // cannot stand in for the damaged file.
        store.setInt("GAMECOIN", 41);
        // Taken before the scope ends, because closing the last connection normally copies the log
        // back and deletes it.
        fs::copy_file(file.string() + "-wal", folder / "saved-wal");
    }
    writeBytes(file, randomBytes(8192));
    // copy_file refuses to replace an existing file, so this relies on the close above having
    // removed the old log.
    fs::copy_file(folder / "saved-wal", file.string() + "-wal");

    auto db = Database::open(file);
    ASSERT_FALSE(db->movedAsideTo().empty());
    EXPECT_EQ(fs::file_size(db->movedAsideTo()), 8192u) << "nothing was written into it";
    EXPECT_TRUE(readBytes(db->movedAsideTo().string() + "-wal") == readBytes(folder / "saved-wal"));
    PrefsStore store(*db);
    // The saved log holds this key, so finding it here would mean the log had been replayed into
    // the new store.
    EXPECT_FALSE(store.hasKey("GAMECOIN"));
    store.setInt("TICKETS", 3);
    Statement check = db->prepare("PRAGMA integrity_check");
    // SQLite answers this check with a single row reading "ok" when it finds nothing wrong.
    ASSERT_EQ(check.step(), Statement::Step::Row);
    EXPECT_EQ(check.columnText(0), "ok");
}

TEST_F(DatabaseRecoveryTest, TwoDamagedFilesInOneSecondGetTheirOwnNames) {
    writeBytes(file, randomBytes(4096));
    // The connection is a temporary that closes at the end of the statement, before the file is
    // overwritten. The path is copied out first.
    const fs::path first = Database::open(file)->movedAsideTo();
    writeBytes(file, randomBytes(2048));
    const fs::path second = Database::open(file)->movedAsideTo();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    // The different sizes show that the second file did not replace the first. The test also holds
    // if the clock moves on between the two, as the names then differ by their time.
    EXPECT_EQ(fs::file_size(first), 4096u);
    EXPECT_EQ(fs::file_size(second), 2048u);
}

TEST_F(DatabaseRecoveryTest, TablesFromANewerGameAreUsedAsTheyAre) {
    {
        auto db = Database::open(file);
        PrefsStore(*db).setInt("TICKETS", 9);
        // Raises the stored version by hand to imitate a newer game, leaving the tables as they
        // are.
        ASSERT_TRUE(db->execute("UPDATE schema_version SET version = 7 WHERE module = 'prefs'"));
    }
    auto db = Database::open(file);
    PrefsStore store(*db);
    EXPECT_EQ(store.getInt("TICKETS", 2), 9);
    // Opening the store must neither lower the version nor run migrations on the tables.
    EXPECT_EQ(db->schemaVersion("prefs"), 7);
    EXPECT_TRUE(Log::contains("newer than this game knows"));
}

TEST_F(DatabaseRecoveryTest, MigrationsRunOnceInOrderAndAFailedStepChangesNothing) {
    auto db = Database::open(file);
    const std::vector<Database::Migration> firstTwo{
        {1, "CREATE TABLE slots (id INTEGER PRIMARY KEY, data TEXT)"},
        {2, "ALTER TABLE slots ADD COLUMN format INTEGER NOT NULL DEFAULT 1"},
    };
    EXPECT_TRUE(db->migrate("slots", firstTwo));
    // Would fail if the steps ran again, because the slots table already exists.
    EXPECT_TRUE(db->migrate("slots", firstTwo));
    EXPECT_EQ(db->schemaVersion("slots"), 2);

    std::vector<Database::Migration> withBrokenThird = firstTwo;
    // The first statement is valid and the second is cut short, so the step fails halfway. The
    // slot_meta table must then be undone along with it.
    withBrokenThird.push_back({3, "CREATE TABLE slot_meta (x); CREATE TABLE broken ("});
    EXPECT_FALSE(db->migrate("slots", withBrokenThird));
    EXPECT_EQ(db->schemaVersion("slots"), 2);
    Statement query = db->prepare("SELECT count(*) FROM sqlite_schema WHERE name = 'slot_meta'");
    ASSERT_EQ(query.step(), Statement::Step::Row);
    EXPECT_EQ(query.columnInt(0), 0);
    // Versions are kept per module: no PrefsStore was made on this database, so prefs still stands
    // at 0.
    EXPECT_EQ(db->schemaVersion("prefs"), 0);
}

}  // namespace
}  // namespace engine
