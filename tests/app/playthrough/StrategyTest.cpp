/*
 * Checks how automated plays make their decisions and how one finished play leads to the next. A
 * Decider answers each question by its strategy and records the option taken beside the number of
 * options there were. nextPath turns those two lists into the path for another play, which
 * follow() hands to a Decider, until no path is left.
 */
#include "app/playthrough/Strategy.h"

#include <gtest/gtest.h>

namespace playthrough {
namespace {

TEST(NextPath, CountsLikeAnOdometerFromTheLastDecision) {
    struct Case {
        std::vector<int> taken;
        std::vector<int> options;
        std::optional<std::vector<int>> next;
    };
    // The last decision that can still go up is raised by one and all after it are cut. For {0, 2}
    // of {2, 3} the second is at its maximum, so the first becomes 1 and the path is {1}. With
    // nothing left to raise, or no decisions at all, there is no next path.
    const Case cases[] = {
        {{0, 0}, {2, 3}, std::vector<int>{0, 1}},
        {{0, 2}, {2, 3}, std::vector<int>{1}},
        // A later decision that was not met on this path is not carried over.
        {{1, 0, 1}, {2, 2, 2}, std::vector<int>{1, 1}},
        {{1, 2}, {2, 3}, std::nullopt},
        {{}, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextPath(c.taken, c.options), c.next);
}

TEST(Decider, AnExhaustivePlayFollowsItsPathThenTakesTheFirstOption) {
    Decider decider(StrategyKind::Exhaustive, 1);
    decider.follow({2, 1});
    EXPECT_EQ(decider.choice(3), 2);
    // A note answer counts as a decision with two options, where 1 means wrong. It uses up the
    // second step of the path, so choice(4) has none left and takes 0.
    EXPECT_FALSE(decider.answerNoteRight());
    EXPECT_EQ(decider.choice(4), 0);
    EXPECT_EQ(decider.taken(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(decider.options(), (std::vector<int>{3, 2, 4}));
}

TEST(Decider, WrongSubmitsAWrongCardOrSkipsAndSolvesOnceAskedTo) {
    Decider decider(StrategyKind::Wrong, 1);
    EXPECT_EQ(decider.choice(3), 2);
    EXPECT_FALSE(decider.answerNoteRight());
    // The flags mark the right cards, so index 1 is the wrong one to submit.
    EXPECT_EQ(decider.card({true, false, true}), 1);
    EXPECT_EQ(decider.card({true}), std::nullopt) << "only the right card is left: skip";
    // From here the same Decider answers rightly: the note is true and the card picked is the one
    // flagged true.
    decider.solveFromNowOn(true);
    EXPECT_TRUE(decider.answerNoteRight());
    EXPECT_EQ(decider.card({false, true}), 1);
}

TEST(Decider, RandomIsTheSameForTheSameSeed) {
    Decider a(StrategyKind::Random, 7);
    Decider b(StrategyKind::Random, 7);
    // Both get the same calls in the same order, since a seed repeats a play only if the questions
    // repeat too.
    for (int i = 0; i < 50; ++i) {
        a.choice(5);
        b.choice(5);
        a.answerNoteRight();
        b.answerNoteRight();
    }
    EXPECT_EQ(a.taken(), b.taken());
}

}  // namespace
}  // namespace playthrough
