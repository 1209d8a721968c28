/*
 * Checks how a stage button's look is decided from plain values, with no screen opened.
 * Look::decide gets the presentation flag, the stage number, a price and the stored progress, and
 * returns the whole look as one value. A table covers the chapter and stage statuses field by
 * field; the tests after it cover the red marker and the presentation button, which the table
 * leaves out.
 */
#include "game/play/StageButtonLook.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Look = StageButtonLook;
using CS = ChapterStatus;
using SS = StageStatus;

// One row of input and the look expected from it. An empty interactable means that the decision
// leaves the button as the layout has it, which is different from switching it off. Stage number
// 99 stands for the evidence book.
struct Case {
    const char* what;
    int stageNum;
    StageButtonProgress progress;
    Look::Lock lock;
    std::optional<bool> interactable;
    Look::Action action;
    int price;
    bool writePlayable;
    bool noteTip;
};

// The short names keep each row readable. Lock::Keep leaves the lock picture as laid out, while
// Show and Hide set it.
TEST(StageButtonLookTest, StatusesGiveTheLookAndAction) {
    const auto Play = Look::Action::PlayThisStage;
    const auto Book = Look::Action::LoadStageProof;
    const auto None = Look::Action::None;
    const auto Keep = Look::Lock::Keep;
    const auto Show = Look::Lock::Show;
    const auto Hide = Look::Lock::Hide;
    const Case cases[] = {
        {"locked chapter: laid-out look, no action",
         1,
         {CS::Lock, SS::Lock, 0, 0},
         Keep,
         std::nullopt,
         None,
         0,
         false,
         false},
        {"first stage opens itself",
         1,
         {CS::Playing, SS::Lock, 0, 0},
         Keep,
         true,
         Play,
         1,
         true,
         false},
        {"later locked stage",
         2,
         {CS::Playing, SS::Lock, 0, 0},
         Show,
         false,
         None,
         0,
         false,
         false},
        {"playable costs its price",
         2,
         {CS::Playing, SS::Playable, 0, 0},
         Keep,
         true,
         Play,
         1,
         false,
         false},
        {"reading continues free",
         2,
         {CS::Playing, SS::Reading, 2, 0},
         Hide,
         true,
         Play,
         0,
         false,
         false},
        {"done replays for its price",
         3,
         {CS::Playing, SS::Done, 0, 0},
         Keep,
         true,
         Play,
         1,
         false,
         false},
        {"note tip only in a done chapter",
         2,
         {CS::Done, SS::Done, 0, 1},
         Keep,
         true,
         Play,
         1,
         false,
         true},
        {"no note tip in a playing chapter",
         2,
         {CS::Playing, SS::Done, 0, 1},
         Keep,
         true,
         Play,
         1,
         false,
         false},
        {"no note tip without a wrong answer",
         2,
         {CS::Done, SS::Playable, 0, 0},
         Keep,
         true,
         Play,
         1,
         false,
         false},
        {"book of a playing chapter is locked",
         99,
         {CS::Playing, SS::Lock, 0, 0},
         Show,
         false,
         None,
         0,
         false,
         false},
        {"book of a done chapter opens",
         99,
         {CS::Done, SS::Lock, 0, 0},
         Hide,
         true,
         Book,
         0,
         false,
         false},
        {"book of a complete chapter opens",
         99,
         {CS::Complete, SS::Lock, 0, 0},
         Keep,
         true,
         Book,
         0,
         false,
         false},
    };
    for (const Case& c : cases) {
        // Each row is decided as a story stage with a price of 1, so a Play row expecting 0 gets
        // that from its status: Reading turns the 1 into 0, while Playable and Done keep it.
        const Look look = Look::decide(false, c.stageNum, 1, c.progress);
        EXPECT_EQ(look.lock, c.lock) << c.what;
        EXPECT_EQ(look.interactable, c.interactable) << c.what;
        EXPECT_EQ(look.action, c.action) << c.what;
        // The price is compared only where the button starts a stage; the 0 in the other rows is a
        // filler.
        if (c.action == Play) {
            EXPECT_EQ(look.price, c.price) << c.what;
        }
        EXPECT_EQ(look.writePlayable, c.writePlayable) << c.what;
        EXPECT_EQ(look.showNoteTip, c.noteTip) << c.what;
    }
}

// The third progress value is the stage last started. With 2 stored, stage 2 gets the marker and
// stage 1, equally done, does not.
TEST(StageButtonLookTest, RedMarkerSitsOnTheStageLastStartedEvenWhenDone) {
    const Look done = Look::decide(false, 2, 1, {CS::Playing, SS::Done, 2, 0});
    EXPECT_TRUE(done.showRed);
    // The marked stage also has its lock hidden, unlike the done stage in the table with 0 stored,
    // whose lock is kept.
    EXPECT_EQ(done.lock, Look::Lock::Hide);
    EXPECT_FALSE(Look::decide(false, 1, 1, {CS::Playing, SS::Done, 2, 0}).showRed);
    // Never started: no marker anywhere, even in a locked chapter.
    for (int stage = 1; stage <= 4; ++stage)
        EXPECT_FALSE(Look::decide(false, stage, 1, {CS::Lock, SS::Lock, 0, 0}).showRed);
}

// The two calls differ in flag, stage and price: the presentation has an empty number text and
// costs 0, while story stage 3 shows "3" and no badge.
TEST(StageButtonLookTest, PresentationButtonShowsTheBadgeInsteadOfItsNumber) {
    const Look presentation = Look::decide(true, 4, 0, {CS::Playing, SS::Playable, 0, 0});
    EXPECT_TRUE(presentation.showPresentation);
    EXPECT_EQ(presentation.stageText, "");
    EXPECT_EQ(presentation.price, 0);
    const Look story = Look::decide(false, 3, 1, {CS::Playing, SS::Playable, 0, 0});
    EXPECT_FALSE(story.showPresentation);
    EXPECT_EQ(story.stageText, "3");
}

}  // namespace
}  // namespace game
