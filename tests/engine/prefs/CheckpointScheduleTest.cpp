/*
 * Checks the decisions about when a growing log is copied back, as plain functions of the log's
 * state with no database involved. A table covers the worker's choice between waiting, copying,
 * and copying with a fresh start; a second test covers the point at which the game takes over.
 * Values are built from the schedule's own constants, so the cases stay on the edges when those
 * are tuned.
 */
#include "engine/prefs/CheckpointSchedule.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace engine::checkpoint {
namespace {

struct Case {
    std::string_view what;
    // In order: pages in the log, pages of it already copied, whether the moment is quiet, and
    // whether the game takes over. With 3000 pages and 3000 - kPagesBetweenBusyCopies + 1 copied,
    // one page too few is uncopied, so the worker waits.
    LogState log;
    WorkerStep expected;
};

// The log length at which the run-up begins, where a smaller number of new pages is enough for a
// copy.
constexpr int kRunUpFrom = kMaxPages - kRunUpPages;

// The worker's disk work (its fsyncs) can hold up a setter that writes meanwhile, so it stays
// off the log while the game writes unless the log would otherwise run long.
constexpr std::array<Case, 12> kCases{{
    {"an empty log in a quiet moment", {0, 0, true, false}, WorkerStep::Wait},
    {"a short log in a quiet moment is left as it is",
     {kPagesBeforeStartOver - 1, 0, true, false},
     WorkerStep::Wait},
    {"a long enough log in a quiet moment",
     {kPagesBeforeStartOver, 0, true, false},
     WorkerStep::CopyAndStartOver},
    {"a quiet moment starts over a log that is already copied",
     {2000, 2000, true, false},
     WorkerStep::CopyAndStartOver},
    {"a burst of a few hundred writes is not copied while it runs",
     {400, 0, false, false},
     WorkerStep::Wait},
    {"a game that keeps writing is copied every so many pages",
     {kPagesBetweenBusyCopies, 0, false, false},
     WorkerStep::Copy},
    {"less than that since the last copy",
     {3000, 3000 - kPagesBetweenBusyCopies + 1, false, false},
     WorkerStep::Wait},
    {"just before the run-up", {kRunUpFrom - 1, kRunUpFrom - 1000, false, false}, WorkerStep::Wait},
    {"in the run-up, a few new pages",
     {kRunUpFrom, kRunUpFrom - kRunUpStep, false, false},
     WorkerStep::Copy},
    {"in the run-up, fewer than a step",
     {kRunUpFrom + 100, kRunUpFrom + 101 - kRunUpStep, false, false},
     WorkerStep::Wait},
    {"the game takes the bound: no copy in its way",
     {kMaxPages - 10, 0, false, true},
     WorkerStep::Wait},
    {"the game takes the bound even when quiet", {kMaxPages - 10, 0, true, true}, WorkerStep::Wait},
}};

TEST(CheckpointSchedule, TheWorkerCopiesInQuietMomentsAndOnlyWhenTheLogRunsLong) {
    for (const Case& c : kCases)
        EXPECT_EQ(nextWorkerStep(c.log), c.expected) << c.what;
}

TEST(CheckpointSchedule, TheGameStartsTheLogOverFromALittleBeforeTheBound) {
    // One page below the threshold and then the threshold itself, which pins the comparison as
    // inclusive.
    EXPECT_FALSE(gameStartsOver(kMaxPages - kHandoverPages - 1));
    EXPECT_TRUE(gameStartsOver(kMaxPages - kHandoverPages));
    EXPECT_TRUE(gameStartsOver(kMaxPages));
    // The run-up copies before the game takes over.
    EXPECT_LT(kMaxPages - kRunUpPages, kMaxPages - kHandoverPages);
}

}  // namespace
}  // namespace engine::checkpoint
