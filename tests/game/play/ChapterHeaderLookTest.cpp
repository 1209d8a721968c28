/*
 * Checks how a chapter's number and status together decide its header's look.
 */
#include "game/play/ChapterHeaderLook.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Kind = ChapterHeaderLook::Kind;

TEST(ChapterHeaderLookTest, StatusDecidesLockCoverDoneMarkAndFirstRun) {
    struct Case {
        int chapter;
        ChapterStatus status;
        Kind kind;
        bool done;
    };
    // A locked chapter 1 is the first run, while locked chapters 2 and 4 stay locked. Done gives
    // an open header without the done mark; of the statuses here only Complete brings it.
    const Case cases[] = {
        {1, ChapterStatus::Lock, Kind::FirstRun, false},
        {2, ChapterStatus::Lock, Kind::Locked, false},
        {4, ChapterStatus::Lock, Kind::Locked, false},
        {1, ChapterStatus::Playing, Kind::Open, false},
        {3, ChapterStatus::Done, Kind::Open, false},
        {2, ChapterStatus::Complete, Kind::Open, true},
    };
    for (const Case& c : cases) {
        const ChapterHeaderLook look = ChapterHeaderLook::decide(c.chapter, c.status);
        EXPECT_EQ(look.kind, c.kind) << "chapter " << c.chapter;
        EXPECT_EQ(look.showDone, c.done) << "chapter " << c.chapter;
    }
}

}  // namespace
}  // namespace game
