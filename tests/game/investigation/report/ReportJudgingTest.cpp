/*
 * Checks the report's rules as plain functions, without a scene: how a submitted card is judged,
 * how the outcome is named for analytics, and which face a card shows. Each rule is run through a
 * table of cases or a few direct calls.
 */
#include <gtest/gtest.h>

#include "game/investigation/report/ReportJudging.h"

namespace game {
namespace {

using dialogue::QuestState;

TEST(ReportJudging, AQuestionIsRightOnlyWithTheExpectedCardOfARightlyAnsweredNote) {
    struct Case {
        bool expectedCard;
        QuestState note;
        SubmissionOutcome outcome;
    };
    // The card is looked at first: a wrong card is Wrong whatever its note's state. With the
    // expected card, only a Success note gives Success, and an unanswered one fails like a wrong
    // one.
    const Case cases[] = {
        {true, QuestState::Success, SubmissionOutcome::Success},
        {true, QuestState::Failure, SubmissionOutcome::Failure},
        {true, QuestState::Abandoned, SubmissionOutcome::Failure},
        {true, QuestState::Unassigned, SubmissionOutcome::Failure},
        {false, QuestState::Success, SubmissionOutcome::Wrong},
        {false, QuestState::Failure, SubmissionOutcome::Wrong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(judgeSubmission(c.expectedCard, c.note), c.outcome)
            << c.expectedCard << " " << dialogue::questStateName(c.note);
}

TEST(ReportJudging, TheAnalyticsNameCarriesTheChapterTheQuestionAndTheOutcome) {
    // The question number is padded to three digits, so 3 becomes report003, while the chapter is
    // written as it is.
    EXPECT_EQ(reportEventName(1, 3, SubmissionOutcome::Success), "Level_1_report003 : Success");
    EXPECT_EQ(reportEventName(4, 7, SubmissionOutcome::Failure), "Level_4_report007 : Failure");
    EXPECT_EQ(reportEventName(2, 2, SubmissionOutcome::Wrong), "Level_2_report002 : Wrong");
}

TEST(ReportJudging, ACardShowsTheAnswerThePlayerGave) {
    struct Case {
        QuestState note;
        const char* correct;
        bool shown;
        int child;
        const char* letter;
    };
    // Note 2 of chapter 3 has "B" right: answered right the card shows B in child 2, answered
    // wrong it shows A in child 1.
    const Case cases[] = {
        {QuestState::Success, "B", true, 2, "B"},   {QuestState::Failure, "B", true, 1, "A"},
        {QuestState::Success, "A", true, 2, "A"},   {QuestState::Failure, "A", true, 1, "B"},
        {QuestState::Abandoned, "A", false, 0, ""}, {QuestState::Active, "A", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto face = cardFaceFor(c.note, c.correct);
        ASSERT_EQ(face.has_value(), c.shown) << dialogue::questStateName(c.note);
        // Both functions must agree, or a card could be offered with no face to show.
        EXPECT_EQ(cardOffered(c.note), c.shown);
        // Without a face, the 0 and "" in the table are only fillers and are not compared.
        if (!face)
            continue;
        EXPECT_EQ(face->child, c.child);
        EXPECT_EQ(face->letter, c.letter);
    }
}

}  // namespace
}  // namespace game
