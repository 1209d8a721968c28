/*
 * Plays on while the disk has little or no room left, then frees space and checks that nothing was
 * lost. SetUp writes a played game to a small disk and keeps a copy of the file's bytes. The test
 * fills the disk, opens the database, changes values and compares the file with that copy, then
 * makes room and reads everything back through a new handle. It runs for each kind of small disk
 * with several amounts of free space.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/data/GameDatabase.h"
#include "tests/game/data/PlayedGame.h"
#include "tests/support/SmallDisk.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::PlayedGame;
using ::test::SmallDisk;

// A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks at the names directly in the folder, not in its subfolders.
bool anythingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            return true;
    }
    return false;
}

struct FullDisk {
    SmallDisk::Kind disk;
    int freeKilobytes;
};

// The values the player changes while the disk is full: coins and tickets, and a run of new
// read marks long enough to fill a few hundred kilobytes of log.
constexpr int kNewMarks = 300;
// Slot 17, just past the slots 1 to 16 that PlayedGame::write fills, so the visit replaces none of
// them.
constexpr int kVisitSlot = PlayedGame::kStages + 1;
// The text after READ: differs from that of PlayedGame::readMark, so these keys leave the 400
// older marks alone.
std::string newMark(int line) {
    return "READ:第二次問話#" + std::to_string(line);
}

class FullDiskTest : public ::testing::TestWithParam<FullDisk> {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        std::string why;
        disk = SmallDisk::make(GetParam().disk, why);
        // Skipping in SetUp also keeps the test body from running, so the body can use disk
        // without a check.
        if (!disk)
            GTEST_SKIP() << why;
        {
            // The inner block closes the database before its bytes are copied below.
            auto db = openGameDatabase(disk->folder());
            PlayedGame::write(*db);
        }
        file = disk->folder() / std::string(kDatabaseFileName);
        before = readBytes(file);
    }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    std::unique_ptr<SmallDisk> disk;
    fs::path file;
    std::string before;
};

TEST_P(FullDiskTest, LeavesTheFileAsItIsPlaysOnAndSavesEverythingOnceThereIsRoom) {
    // The disk is filled before the database is opened, so opening itself must cope with the lack
    // of room. 16 kilobytes become 16384 bytes.
    disk->leaveFree(static_cast<std::uintmax_t>(GetParam().freeKilobytes) * 1024);
    {
        auto db = openGameDatabase(disk->folder());
        engine::PrefsStore prefs(*db);
        // Recorded and not checked, because either answer is accepted here; with some space left,
        // saving may still work.
        RecordProperty("saving_at_start", db->saving() ? "yes" : "no");
        EXPECT_TRUE(db->movedAsideTo().empty());
        EXPECT_EQ(PlayedGame::clearedStages(prefs), PlayedGame::kStages);
        EXPECT_EQ(PlayedGame::readMarks(prefs), PlayedGame::kReadMarks);
        EXPECT_EQ(prefs.getInt("GAMECOIN", 0), PlayedGame::kCoins);
        EXPECT_EQ(PlayedGame::loadableSlots(*db), PlayedGame::kStages);

        EXPECT_TRUE(prefs.setInt("GAMECOIN", 150));
        EXPECT_TRUE(prefs.setInt("TICKETS", 9));
        int kept = 0;
        for (int line = 0; line < kNewMarks; ++line)
            kept += prefs.setInt(newMark(line), 1) ? 1 : 0;
        EXPECT_EQ(kept, kNewMarks) << "every change is kept, in the file or in memory";
        // The conversation of a later visit is saved in a slot of its own.
        dialogue::DialogueState visit = PlayedGame::slotState(kVisitSlot);
        visit.setVariable("Presentation", dialogue::Variant::ofBool(true));
        EXPECT_TRUE(dialogue::SaveSlots(*db).save(kVisitSlot, visit));
        RecordProperty("saving_after_writes", db->saving() ? "yes" : "no");
        EXPECT_EQ(prefs.getInt("GAMECOIN", 0), 150);
        EXPECT_EQ(prefs.getInt(newMark(kNewMarks - 1), 0), 1);

        // Compared inside EXPECT_TRUE so that a failure does not print two whole database files.
        EXPECT_TRUE(readBytes(file) == before) << "the file itself is never written into";
        EXPECT_FALSE(anythingMovedAside(disk->folder()));
        // The message must be logged exactly when saving has stopped. This relies on SetUp
        // clearing the log, or a message from an earlier case would count.
        EXPECT_EQ(engine::Log::contains("進度暫時無法儲存"), !db->saving());

        disk->makeRoom();
        EXPECT_TRUE(prefs.setInt("EXP", 15));
        EXPECT_TRUE(db->saving()) << "the first write with room takes the waiting ones along";
    }
    // The first handle ended with the block above, so all values from here on come from the file
    // and not from memory.
    auto db = openGameDatabase(disk->folder());
    engine::PrefsStore prefs(*db);
    EXPECT_TRUE(db->saving());
    EXPECT_TRUE(db->movedAsideTo().empty());
    EXPECT_EQ(PlayedGame::clearedStages(prefs), PlayedGame::kStages);
    EXPECT_EQ(PlayedGame::readMarks(prefs), PlayedGame::kReadMarks);
    EXPECT_EQ(PlayedGame::loadableSlots(*db), PlayedGame::kStages);
    EXPECT_EQ(PlayedGame::wholeTranscripts(*db), PlayedGame::kStages);
    EXPECT_EQ(prefs.getInt("GAMECOIN", 0), 150);
    EXPECT_EQ(prefs.getInt("TICKETS", 0), 9);
    EXPECT_EQ(prefs.getInt("EXP", 0), 15);
    int marks = 0;
    for (int line = 0; line < kNewMarks; ++line)
        marks += prefs.getInt(newMark(line), 0);
    EXPECT_EQ(marks, kNewMarks);
    dialogue::DialogueState visit(PlayedGame::conversations());
    // An assertion, since the variable read below means something only if the slot did load.
    ASSERT_EQ(dialogue::SaveSlots(*db).load(kVisitSlot, visit),
              dialogue::SaveSlots::LoadResult::Loaded);
    EXPECT_TRUE(visit.asBool("Presentation"));
}

std::vector<FullDisk> fullDisks() {
    std::vector<FullDisk> cases;
    // Two kinds times four sizes give eight cases.
    for (SmallDisk::Kind kind : {SmallDisk::Kind::Tmpfs, SmallDisk::Kind::SqliteBudget}) {
        for (int kilobytes : {0, 16, 64, 200})
            cases.push_back({kind, kilobytes});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Storage, FullDiskTest, ::testing::ValuesIn(fullDisks()),
                         [](const auto& param) {
                             // Kind and size together keep each test name unique, which GoogleTest
                             // requires.
                             return std::string(SmallDisk::name(param.param.disk)) +
                                    std::to_string(param.param.freeKilobytes) + "kBFree";
                         });

}  // namespace
}  // namespace game
