/*
 * Taps and drags the chapter column of the stage select screen and checks how its entries unfold,
 * fold and scroll. Where a test needs a chapter status, it stores it before the scene opens,
 * because the headers take their look from it. A tap flips the open flag at once, while drawer,
 * frame and arrow follow over time and a short lock drops further clicks, so the waits decide what
 * a check can see. The last test unfolds all four entries and drives the pointer frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/play/ChapterAnimController.h"
#include "game/play/ChapterList.h"
#include "tests/game/play/StageSelectFixture.h"

namespace game {
namespace {

using CS = ChapterStatus;

// Looks up the parts of one chapter by path: the header carries the controller and the arrow, the
// entry around it carries the frame height and the drawer.
class ChapterHeaderTest : public test::StageSelectFixture {
  protected:
    ChapterAnimController* controller(int chapter) const {
        return component<ChapterAnimController>(header(chapter));
    }
    float height(int chapter) const { return node(entry(chapter))->size().y; }
    // This position is relative to the entry, so it shows the drawer's own drop and not the shift
    // of an entry when one above it opens.
    float drawerY(int chapter) const {
        return node(entry(chapter) + "/StageItem")->localPosition().y;
    }
    // The arrow turns about the x axis: 180 when folded, 0 when open.
    float arrowTurn(int chapter) const {
        return node(header(chapter) + "/Arrow")->localRotation().x;
    }
};

// Compares against positions read before the first tap, and folding must return the drawer to
// where it began. Y grows upwards, so the drawer and the entries below move to smaller values when
// the chapter opens.
TEST_F(ChapterHeaderTest, UnfoldingAndFoldingMoveTheDrawerAndTheFrame) {
    P::SetChapterStatus(1, CS::Playing);
    openLevelScene();
    const float folded = drawerY(1);
    const float nextTop = node(entry(2))->anchoredPosition().y;
    EXPECT_FLOAT_EQ(height(1), ChapterAnimController::kFoldedHeight);
    EXPECT_FLOAT_EQ(arrowTurn(1), 180);

    ASSERT_TRUE(harness->tap(header(1)));
    EXPECT_TRUE(controller(1)->mIsOpen);
    EXPECT_TRUE(controller(1)->mIsAnim);
    // The movement has ended by 1.05 s; the click lock ends earlier, after about half a second.
    harness->seconds(1.05f);
    EXPECT_FLOAT_EQ(height(1), ChapterAnimController::kOpenHeight);
    EXPECT_FLOAT_EQ(drawerY(1), folded - ChapterAnimController::kStageDrop);
    EXPECT_NEAR(arrowTurn(1), 0, 1e-3);
    EXPECT_FALSE(controller(1)->mIsAnim);
    // The entries below make room for the open one.
    EXPECT_FLOAT_EQ(
        node(entry(2))->anchoredPosition().y,
        nextTop - (ChapterAnimController::kOpenHeight - ChapterAnimController::kFoldedHeight));
    EXPECT_EQ(played("Audio/ChapterAnim"), 1u);

    // Marking here leaves the unfolding sound out of the list, so the exact comparison below shows
    // that folding plays its own clip alone.
    markSounds();
    ASSERT_TRUE(harness->tap(header(1)));
    harness->seconds(1.05f);
    EXPECT_FALSE(controller(1)->mIsOpen);
    EXPECT_FLOAT_EQ(height(1), ChapterAnimController::kFoldedHeight);
    EXPECT_FLOAT_EQ(drawerY(1), folded);
    EXPECT_NEAR(arrowTurn(1), 180, 1e-3);
    EXPECT_EQ(clips(), std::vector<std::string>{"Audio/GUI_Select_29"});
}

// The second click comes at 0.3 s, inside the lock, and must be lost. If it counted, the entry
// would fold again, the drawer would go back up and the folding clip would sound.
TEST_F(ChapterHeaderTest, TwoClicksThreeTenthsApartOpenItOnce) {
    P::SetChapterStatus(1, CS::Playing);
    openLevelScene();
    const float folded = drawerY(1);
    ASSERT_TRUE(harness->tap(header(1)));
    harness->seconds(0.3f);
    ASSERT_TRUE(harness->tap(header(1)));
    harness->seconds(1);
    EXPECT_TRUE(controller(1)->mIsOpen);
    EXPECT_FLOAT_EQ(drawerY(1), folded - ChapterAnimController::kStageDrop);
    EXPECT_EQ(played("Audio/ChapterAnim"), 1u);
    EXPECT_EQ(played("Audio/GUI_Select_29"), 0u);
}

TEST_F(ChapterHeaderTest, TheClickLockHoldsHalfASecond) {
    P::SetChapterStatus(1, CS::Playing);
    openLevelScene();
    ASSERT_TRUE(harness->tap(header(1)));
    harness->seconds(0.45f);
    EXPECT_TRUE(controller(1)->mIsAnim);
    harness->seconds(0.1f);
    EXPECT_FALSE(controller(1)->mIsAnim);

    // Folding holds it as long.
    harness->seconds(0.5f);
    markSounds();
    ASSERT_TRUE(harness->tap(header(1)));
    // The flag flips within the tap itself, before any time has passed.
    EXPECT_FALSE(controller(1)->mIsOpen);
    harness->seconds(0.45f);
    EXPECT_TRUE(controller(1)->mIsAnim);
    // This click comes 0.45 s after the folding one, yet the lock is gone 0.1 s later. A dropped
    // click must not start the lock anew, which would hold it until 0.95 s.
    ASSERT_TRUE(harness->tap(header(1)));
    EXPECT_FALSE(controller(1)->mIsOpen) << "a click under the lock is dropped";
    harness->seconds(0.1f);
    EXPECT_FALSE(controller(1)->mIsAnim);
    EXPECT_EQ(clips(), std::vector<std::string>{"Audio/GUI_Select_29"});
}

// Complete shows the done mark; Done does not and looks like an open chapter. Chapter 3 is given
// no status and comes up locked, without an arrow.
TEST_F(ChapterHeaderTest, StatusesGiveTheHeadersTheirLook) {
    P::SetChapterStatus(1, CS::Complete);
    P::SetChapterStatus(2, CS::Done);
    openLevelScene();
    EXPECT_TRUE(active(header(1) + "/DoneStage"));
    EXPECT_TRUE(active(header(1) + "/Arrow"));
    EXPECT_TRUE(interactable(header(1)));
    EXPECT_FALSE(active(header(2) + "/DoneStage"));
    EXPECT_FALSE(active(header(2) + "/LockPanel"));
    EXPECT_TRUE(active(header(2) + "/Arrow"));
    EXPECT_TRUE(interactable(header(2)));
    EXPECT_TRUE(active(header(3) + "/LockPanel"));
    EXPECT_FALSE(active(header(3) + "/Arrow"));
    EXPECT_FALSE(interactable(header(3)));

    ASSERT_TRUE(harness->tap(header(1)));
    EXPECT_TRUE(controller(1)->mIsOpen);
    // A true result from tap() does not mean that the header reacted: this one is locked and stays
    // folded.
    ASSERT_TRUE(harness->tap(header(3)));
    harness->seconds(1);
    EXPECT_FALSE(controller(3)->mIsOpen);
    EXPECT_FLOAT_EQ(height(3), ChapterAnimController::kFoldedHeight);
}

// No status is stored beforehand, so the scene itself must write Playing for chapter 1. The header
// is looked at only after leaving and coming back, when that status is already there.
TEST_F(ChapterHeaderTest, ChapterOneOpensOnTheFirstRunAndShowsOpenFromTheNextVisit) {
    openLevelScene();
    EXPECT_EQ(P::GetChapterStatus(1), CS::Playing);
    for (int chapter = 2; chapter <= 4; ++chapter)
        EXPECT_EQ(P::GetChapterStatus(chapter), CS::Lock);
    open("000_MainScene");
    openLevelScene();
    EXPECT_FALSE(active(header(1) + "/LockPanel"));
    EXPECT_TRUE(interactable(header(1)));
}

TEST_F(ChapterHeaderTest, TheColumnDragsWhenOpenEntriesOverflowTheScreen) {
    for (int chapter = 1; chapter <= 4; ++chapter)
        P::SetChapterStatus(chapter, CS::Playing);
    openLevelScene();
    auto* list = component<ChapterList>("Canvas/Page1/ChapterScroll");
    ASSERT_NE(list, nullptr);
    for (int chapter = 1; chapter <= 4; ++chapter)
        unfold(chapter);
    harness->seconds(0.5f);
    const float viewport = node("Canvas/Page1/ChapterScroll")->size().y;
    // Without overflow there is nothing to scroll and the checks below would prove nothing, so the
    // test stops here.
    ASSERT_GT(list->contentHeight(), viewport);

    // A drag that starts on a stage tile moves the column and does not press the tile.
    const engine::Vec2 from = engine::Harness::centreOf(*node(tile(2, 1)));
    auto& input = world->input();
    input.queuePointer({engine::PointerEvent::Type::Down, from, 0});
    harness->frames(1);
    // Positions are counted from the starting point, not from the last step, so ten steps of 60
    // end 600 above it. A frame after each move makes it a drag and not one jump.
    for (int step = 1; step <= 10; ++step) {
        input.queuePointer(
            {engine::PointerEvent::Type::Move, from + engine::Vec2{0, 60.0f * step}, 0});
        harness->frames(1);
    }
    // Held still before it lifts, the finger throws nothing: the column stays where it left it.
    harness->seconds(0.2f);
    input.queuePointer({engine::PointerEvent::Type::Up, from + engine::Vec2{0, 600}, 0});
    harness->frames(1);
    // Scrolling ends when the last of the content is in view. With 1000 of content in a viewport
    // of 700, for example, a drag of 600 stops at 300.
    const float dragged = std::min(600.0f, list->contentHeight() - viewport);
    EXPECT_FLOAT_EQ(list->scroll(), dragged);
    harness->seconds(1);
    EXPECT_FLOAT_EQ(list->scroll(), dragged);
    // A pressed tile would have led away from this page, so the screen and the page must both be
    // unchanged.
    EXPECT_EQ(world->screenName(), "000_LevelScene");
    EXPECT_FALSE(level()->isPage2);

    // Thrown back down, it glides on after the finger lifts, slows and stops at the top.
    input.queuePointer({engine::PointerEvent::Type::Down, from, 0});
    harness->frames(1);
    // Unlike the drag above, these quick steps have no pause before the lift. From a scroll of 600
    // the finger itself brings the column to about 360; five frames later it must be below 260,
    // which only the glide can do.
    for (int step = 1; step <= 3; ++step) {
        input.queuePointer(
            {engine::PointerEvent::Type::Move, from + engine::Vec2{0, -80.0f * step}, 0});
        harness->frames(1);
    }
    input.queuePointer({engine::PointerEvent::Type::Up, from + engine::Vec2{0, -240}, 0});
    harness->frames(1);
    const float released = list->scroll();
    harness->frames(5);
    EXPECT_LT(list->scroll(), released - 100) << "the throw glides on";
    harness->seconds(3);
    EXPECT_FLOAT_EQ(list->scroll(), 0);

    // The wheel turned towards the player brings the lower entries up, step by step.
    world->input().queueWheel({engine::Harness::centreOf(*node(tile(2, 1))), -1});
    harness->frames(1);
    // The column stood at 0, so one wheel step moves it by the full step, or by the whole range if
    // that is shorter.
    EXPECT_FLOAT_EQ(list->scroll(), std::min(engine::PointerWheelHandler::kPixelsPerStep,
                                             list->contentHeight() - viewport));

    // Dragged far down, the column stops with its top entry at the top.
    input.queuePointer({engine::PointerEvent::Type::Down, from, 0});
    harness->frames(1);
    // The wheel left the column a step away from the top, so this long pull really runs into the
    // limit. It must stand at exactly 0 once the finger lifts, with no overshoot left to settle.
    input.queuePointer({engine::PointerEvent::Type::Move, from + engine::Vec2{0, -3000}, 0});
    harness->frames(1);
    input.queuePointer({engine::PointerEvent::Type::Up, from + engine::Vec2{0, -3000}, 0});
    harness->frames(1);
    EXPECT_FLOAT_EQ(list->scroll(), 0);
}

}  // namespace
}  // namespace game
