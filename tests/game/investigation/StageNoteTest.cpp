/*
 * Checks which stages have notes to show, which option a note page circles, and how the recap
 * opens, turns pages, closes and opens again. The scene tests store note answers through P first,
 * then open the level scene, tap nodes by path and let harness time pass so that fades can run.
 * What the player would see is read back as alpha, text, interactable state and page count. The
 * two rule tables run as parameterised tests, and the circled option needs no scene at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/EvidenceController.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/investigation/StageNoteController.h"
#include "game/investigation/StageNoteItemReciever.h"
#include "tests/game/play/StageSelectFixture.h"

namespace game::test {
namespace {

constexpr const char* kRecap = "Canvas/StageNote";
constexpr const char* kNext = "Canvas/StageNote/Sheet/Next";
constexpr const char* kLast = "Canvas/StageNote/Sheet/Last";
constexpr const char* kCounter = "Canvas/StageNote/Sheet/PageCount";

// Starts each test with chapter 1 playing and its stages 1 to 3 done, but with no note answered. A
// test therefore stores its own answers before it opens the scene or the notes.
class StageNoteTest : public StageSelectFixture {
  protected:
    void SetUp() override {
        StageSelectFixture::SetUp();
        P::SetChapterStatus(1, ChapterStatus::Playing);
        for (int stage = 1; stage <= 3; ++stage)
            P::SetStageStatus(1, stage, StageStatus::Done);
    }
    StageNoteController* recap() const { return component<StageNoteController>(kRecap); }
    static std::string page(int number) {
        return "Canvas/StageNote/Sheet/Pages/Page" + std::to_string(number);
    }
    // A missing group gives -1, which no test expects, so a wrong path fails instead of passing
    // for a hidden page with alpha 0.
    float alpha(const std::string& path) const {
        const auto* group = component<engine::CanvasGroup>(path);
        return group ? group->alpha() : -1;
    }
    // Opens stage 1-2's start page and its notes, and waits until the first page is in view.
    void openNotesOfStage12() {
        openLevelScene();
        showStartPage(1, 2);
        ASSERT_TRUE(interactable(kNote));
        ASSERT_TRUE(harness->tap(kNote));
        // Longer than the fade-in, so callers can expect an alpha of exactly 1 straight away.
        harness->seconds(1.1f);
    }
};

// Stage IDs count from 0 with four stages to a chapter: 1 is stage 1-2, 3 is stage 1-4 and 14 is
// stage 4-3.
struct Answered {
    const char* name;
    int stageID;
    std::vector<std::pair<int, int>> notes;  // chapter, note number answered
    StageNoteStatus expected;
};

class CheckStageNote : public StageNoteTest, public ::testing::WithParamInterface<Answered> {};

TEST_P(CheckStageNote, GetsOnlyForAStoryStageWithAnAnsweredNoteOfItsOwn) {
    // Stored as Failure on purpose: a wrongly answered note counts as answered just as a right one
    // does.
    for (const auto& [chapter, note] : GetParam().notes)
        P::SetNote(chapter, note, NoteStatus::Failure);
    openLevelScene();
    EXPECT_EQ(recap()->CheckStageNote(GetParam().stageID), GetParam().expected);
}

// Stage ID 1 owns notes 3 to 6 of chapter 1, so 3 and 6 give Get while 2 and 7, just outside, give
// Undo. Chapter 2's note 3 shows that the chapter must match too. The presentation stage (3) and
// an unknown ID (99) stay at Undo even with a note answered.
INSTANTIATE_TEST_SUITE_P(
    Stages, CheckStageNote,
    ::testing::Values(Answered{"NothingAnswered", 1, {}, StageNoteStatus::Undo},
                      Answered{"LastNoteOfTheRange", 1, {{1, 6}}, StageNoteStatus::Get},
                      Answered{"FirstNoteOfTheRange", 1, {{1, 3}}, StageNoteStatus::Get},
                      Answered{"OnlyTheStageBefore", 1, {{1, 2}}, StageNoteStatus::Undo},
                      Answered{"OnlyTheStageAfter", 1, {{1, 7}}, StageNoteStatus::Undo},
                      Answered{"TheSameNoteOfAnotherChapter", 1, {{2, 3}}, StageNoteStatus::Undo},
                      Answered{"PresentationWithNoteOne", 3, {{1, 1}}, StageNoteStatus::Undo},
                      Answered{"LastStoryStage", 14, {{4, 7}}, StageNoteStatus::Get},
                      Answered{"UnknownStage", 99, {{1, 1}}, StageNoteStatus::Undo}),
    [](const ::testing::TestParamInfo<Answered>& stage) { return std::string(stage.param.name); });

struct Choice {
    const char* correct;
    NoteStatus stored;
    const char* circled;
};

class CircledOption : public ::testing::TestWithParam<Choice> {};

// The stored status holds only right or wrong, not the letter, so the choice is worked out from
// the two options: with A correct, Failure means the player chose B.
TEST_P(CircledOption, IsTheOneThePlayerChose) {
    EXPECT_EQ(StageNoteItemReciever::ChosenOption(GetParam().correct, GetParam().stored),
              GetParam().circled);
}

INSTANTIATE_TEST_SUITE_P(Answers, CircledOption,
                         ::testing::Values(Choice{"A", NoteStatus::Success, "A"},
                                           Choice{"A", NoteStatus::Failure, "B"},
                                           Choice{"B", NoteStatus::Success, "B"},
                                           Choice{"B", NoteStatus::Failure, "A"}));

TEST_F(StageNoteTest, TwoAnsweredNotesMakeTwoPagesInNoteOrder) {
    // Stored in reverse, 6 before 3, so the page order cannot come from the order of writing.
    P::SetNote(1, 6, NoteStatus::Success);
    P::SetNote(1, 3, NoteStatus::Failure);
    openNotesOfStage12();
    EXPECT_EQ(recap()->NoteCount, 2);
    EXPECT_EQ(component<engine::CanvasGroup>(kRecap)->alpha(), 1);
    EXPECT_EQ(text(std::string(kCounter) + "/Now"), "1");
    EXPECT_EQ(text(std::string(kCounter) + "/Total"), "/ 2");
    EXPECT_TRUE(interactable(kNext));
    // The first page has nothing before it, so only the button to the next page is usable.
    EXPECT_FALSE(interactable(kLast));
    // Pages are numbered by position among the answered notes, not by note number: page 2 holds
    // note 6 because notes 4 and 5 are unanswered.
    EXPECT_EQ(component<engine::Image>(page(1) + "/OptionA")->picture(), "Evidence/E_ch1_3_A");
    EXPECT_EQ(component<engine::Image>(page(2) + "/OptionB")->picture(), "Evidence/E_ch1_6_B");
    // Note 3 (correct A) answered wrong: B circled, drawn to the full.
    const auto* circleB = component<engine::Image>(page(1) + "/OptionB/Circle");
    EXPECT_EQ(circleB->alpha(), 1);
    EXPECT_FLOAT_EQ(circleB->fillAmount(), 1);
    EXPECT_EQ(component<engine::Image>(page(1) + "/OptionA/Circle")->alpha(), 0);
    EXPECT_EQ(alpha(page(1)), 1);
    EXPECT_EQ(alpha(page(2)), 0);
}

TEST_F(StageNoteTest, ASingleAnsweredNoteLeavesBothPagingButtonsUnusable) {
    P::SetNote(1, 4, NoteStatus::Success);
    openNotesOfStage12();
    EXPECT_EQ(recap()->NoteCount, 1);
    EXPECT_FALSE(interactable(kNext));
    EXPECT_FALSE(interactable(kLast));
    // Called directly because the disabled buttons would not pass a tap on. The methods must keep
    // to the page range themselves.
    recap()->LastNoteButton();
    recap()->NextNoteButton();
    harness->seconds(1.1f);
    // nowPage counts from 0, while the counter text and the page node names count from 1.
    EXPECT_EQ(recap()->nowPage, 0);
    EXPECT_EQ(alpha(page(1)), 1);
}

// Turning pages faster than they fade still ends with only the page in view shown.
TEST_F(StageNoteTest, QuickPageTurnsShowOnlyThePageTheyEndOn) {
    for (int note : {3, 4, 6})
        P::SetNote(1, note, NoteStatus::Success);
    openNotesOfStage12();
    // The page in view goes 1, 2, 3 and back to 2, with 0.2 seconds between taps, so fades of
    // several pages overlap.
    ASSERT_TRUE(harness->tap(kNext));
    harness->seconds(0.2f);
    ASSERT_TRUE(harness->tap(kNext));
    harness->seconds(0.2f);
    ASSERT_TRUE(harness->tap(kLast));
    // Long enough for the overlapping fades to end; a fade that still ran for page 1 or 3 would
    // leave its alpha above 0.
    harness->seconds(1.5f);
    EXPECT_EQ(text(std::string(kCounter) + "/Now"), "2");
    EXPECT_EQ(alpha(page(1)), 0);
    EXPECT_EQ(alpha(page(2)), 1);
    EXPECT_EQ(alpha(page(3)), 0);
    EXPECT_TRUE(interactable(kNext));
    EXPECT_TRUE(interactable(kLast));
}

// Closing while the recap still fades in leaves nothing of it to come up afterwards.
TEST_F(StageNoteTest, ClosedWhileFadingInItStaysClosed) {
    P::SetNote(1, 3, NoteStatus::Success);
    openLevelScene();
    showStartPage(1, 2);
    ASSERT_TRUE(harness->tap(kNote));
    harness->seconds(0.2f);
    ASSERT_TRUE(harness->tap("Canvas/StageNote/Sheet/Close"));
    // Waits past the time the fade-in would have needed, so a fade that outlived the closing would
    // show up in the alphas below.
    harness->seconds(1.5f);
    EXPECT_EQ(component<engine::CanvasGroup>(kRecap)->alpha(), 0);
    // An invisible group that still blocked raycasts would swallow taps meant for the start page
    // behind it.
    EXPECT_FALSE(component<engine::CanvasGroup>(kRecap)->blocksRaycasts());
    EXPECT_EQ(alpha(kCounter), 0);
    EXPECT_EQ(node("Canvas/StageNote/Sheet/Pages")->childCount(), 0u);
    EXPECT_FALSE(recap()->isShowing());
}

// The back key closes the recap first; the start page behind it stays, and the next press
// slides the start page away as before.
TEST_F(StageNoteTest, TheBackKeyClosesTheRecapBeforeTheStartPage) {
    P::SetNote(1, 5, NoteStatus::Failure);
    openNotesOfStage12();
    harness->back();
    // One frame is enough: the back key hides the recap at once, without a fade.
    harness->frames(1);
    EXPECT_FALSE(recap()->isShowing());
    EXPECT_EQ(component<engine::CanvasGroup>(kRecap)->alpha(), 0);
    EXPECT_TRUE(level()->isPage2);
    harness->back();
    harness->seconds(1);
    EXPECT_FALSE(level()->isPage2);
    EXPECT_EQ(world->screenName(), "000_LevelScene");
}

TEST_F(StageNoteTest, ReopeningBuildsThePagesAgainFromTheStoredAnswers) {
    P::SetNote(1, 3, NoteStatus::Success);
    openNotesOfStage12();
    ASSERT_TRUE(harness->tap("Canvas/StageNote/Sheet/Close"));
    // Answered while the recap is closed and the scene stays loaded, so the second page can only
    // come from reading the stored answers again.
    P::SetNote(1, 5, NoteStatus::Success);
    ASSERT_TRUE(harness->tap(kNote));
    harness->seconds(1.1f);
    EXPECT_EQ(node("Canvas/StageNote/Sheet/Pages")->childCount(), 2u);
    EXPECT_EQ(text(std::string(kCounter) + "/Total"), "/ 2");
    // The case list counts from 0, so index 4 is note 5, which follows note 3 as page 2.
    EXPECT_EQ(text(page(2) + "/QuestionText"), EvidenceController::Case001()[4].QuestText);
}

}  // namespace
}  // namespace game::test
