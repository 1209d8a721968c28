/*
 * Checks the wait before a finished line moves on by itself, and the marks that remember which
 * lines were read. The delay is a plain function of text and speed, so its cases are rows of a
 * table run through one parameterized test. The marks go through whichever preferences store is
 * installed in Prefs, so that test installs one over a real file, removes it before it is
 * destroyed, and opens the file again to see what lasted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogue/reading/AutoAdvanceDelay.h"
#include "dialogue/reading/ReadLines.h"
#include "engine/core/Log.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace dialogue {
namespace {

// One row: the name labels the test, the wait for the text is divided by speed, and seconds is the
// expected result. For 好。 at speed 2 that is (0.8 + 2 * 0.06 + 0.4) / 2 = 0.66.
struct Delay {
    const char* name;
    std::string text;
    float speed;
    double seconds;
};

class AutoAdvanceDelay : public ::testing::TestWithParam<Delay> {};

TEST_P(AutoAdvanceDelay, GrowsWithTheLineAndRestsLongerAtSentenceEnds) {
    EXPECT_NEAR(autoAdvanceDelay(GetParam().text, GetParam().speed), GetParam().seconds, 1e-9);
}

// The label has to be a separate ASCII word, since test names may not contain the punctuation and
// tags found in the lines.
std::string delayName(const ::testing::TestParamInfo<Delay>& line) {
    return line.param.name;
}

// 0.8 s, 0.06 s a character, 0.4 s more at 。！？ and 0.15 s more at ，、.
INSTANTIATE_TEST_SUITE_P(
    Lines, AutoAdvanceDelay,
    ::testing::Values(Delay{"Empty", "", 1, 0.8}, Delay{"OneCharacter", "嗯", 1, 0.86},
                      Delay{"CodePointsNotBytes", "倉庫的燈", 1, 0.8 + 4 * 0.06},
                      Delay{"SentenceEnd", "好。", 1, 0.8 + 2 * 0.06 + 0.4},
                      Delay{"ExclamationAndQuestion", "是！誰？", 1, 0.8 + 4 * 0.06 + 2 * 0.4},
                      Delay{"Pauses", "先看，再問、", 1, 0.8 + 6 * 0.06 + 2 * 0.15},
                      Delay{"SentenceEndRestsLongerThanAPause", "好。", 1,
                            autoAdvanceDelay("好，", 1) + 0.4 - 0.15},
                      Delay{"RichTagsCountForNothing", "<b>重</b>點", 1, 0.8 + 2 * 0.06},
                      Delay{"AnUnclosedTagIsText", "<b", 1, 0.8 + 2 * 0.06},
                      Delay{"TwiceTheSpeedHalvesTheWait", "好。", 2, (0.8 + 0.12 + 0.4) / 2},
                      Delay{"ASpeedOfZeroIsTakenAsOne", "好。", 0, 0.8 + 0.12 + 0.4}),
    delayName);

TEST(ReadLines, AMarkIsPerConversationAndEntryAndOutlivesTheDatabaseBeingClosed) {
    engine::Log::setStderrEnabled(false);
    engine::test::TempFolder folder;
    {
        const auto database = engine::Database::open(folder / "casebook.db");
        engine::PrefsStore store(*database);
        engine::Prefs::use(&store);
        EXPECT_FALSE(ReadLines::isRead("stage1-1", 5));
        ReadLines::markRead("stage1-1", 5);
        // Marking twice is allowed and leaves the line read.
        ReadLines::markRead("stage1-1", 5);
        EXPECT_TRUE(ReadLines::isRead("stage1-1", 5));
        EXPECT_FALSE(ReadLines::isRead("stage1-1", 6));
        EXPECT_FALSE(ReadLines::isRead("stage1-2", 5));
        // Titles are content's: one holding the separator stays apart from its neighbours.
        ReadLines::markRead("a#1", 2);
        EXPECT_FALSE(ReadLines::isRead("a", 12));
        // Uninstalled while the store still exists; it is a local and dies at the end of the
        // block.
        engine::Prefs::use(nullptr);
    }
    const auto database = engine::Database::open(folder / "casebook.db");
    engine::PrefsStore store(*database);
    engine::Prefs::use(&store);
    EXPECT_TRUE(ReadLines::isRead("stage1-1", 5));
    // Reads the store directly to pin the key and the value. Marks already on disk are found by
    // this key, so another format would make read lines count as unread.
    EXPECT_EQ(store.getInt("READ:stage1-1#5", 0), 1);
    engine::Prefs::use(nullptr);
}

}  // namespace
}  // namespace dialogue
