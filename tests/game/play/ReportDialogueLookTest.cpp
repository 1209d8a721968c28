#include <gtest/gtest.h>

#include "dialogue/DialogueController.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/investigation/report/ReportController.h"
#include "game/play/PopCanvasController.h"
#include "tests/game/shell/GameFixture.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

constexpr const char* kDialogueRoot = "Canvas/Dialogue UI";
constexpr const char* kSpacePanel = "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel";
constexpr const char* kNpcContinue =
    "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/NPC Subtitle Panel/Continue Button";

// Chapter 1's presentation screen from content/, every note answered right.
class ReportDialogueLookTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        P::SetChapterStatus(1, ChapterStatus::Playing);
        for (int n = 1; n <= 7; ++n)
            P::SetNote(1, n, NoteStatus::Success);
        open("stage1-4");
        harness->seconds(5);
        // The opening scene ends as its last entry does, raising the "P" curtain.
        dialogue::DialogueController::instance()->stopConversation();
        PopCanvasController::instance->transitionAnim("P");
        harness->seconds(4.5f);
    }
    engine::Node& spacePanel() const { return *harness->node(kSpacePanel); }
    engine::Canvas& dialogueCanvas() const {
        return *harness->node(kDialogueRoot)->getComponent<engine::Canvas>();
    }
    float backdropAlpha() const {
        return spacePanel().child(0)->getComponent<engine::Graphic>()->alpha();
    }
};

// The reactions are spoken over the report in the band below its buttons, and the player can
// both read them on and go on submitting; once the report is done the stage's own look is back.
TEST_F(ReportDialogueLookTest, TheReportSpeaksInABandBelowItsButtonsAndGivesTheLookBack) {
    EXPECT_FLOAT_EQ(spacePanel().localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(backdropAlpha(), 0.6f);
    EXPECT_TRUE(dialogueCanvas().overrideSorting());

    // A right card: the manager answers in the band, and the submit button above it still
    // takes the next card while he speaks.
    ASSERT_TRUE(harness->tap("ReportCanvas/AnswerPanel/NextArrow"));
    harness->seconds(0.5f);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(harness->tap("ReportCanvas/AnswerPanel/NextArrow"));
        harness->seconds(0.5f);
    }
    ASSERT_TRUE(harness->tap("ReportCanvas/AnswerPanel/Button_Submit"));
    harness->seconds(1.5f);
    ASSERT_TRUE(active("Canvas/Dialogue UI/Dialogue Panel"));
    ASSERT_TRUE(harness->tap("ReportCanvas/AnswerPanel/Button_Submit"));
    harness->seconds(1.5f);
    EXPECT_EQ(ReportController::instance->QuestNum, 2);

    // Taps on the band reach the conversation, not the report board under it: the reaction,
    // then the manager's next question.
    for (int line = 0; line < 2; ++line) {
        harness->seconds(3);
        ASSERT_TRUE(harness->tap(kNpcContinue));
    }
    harness->seconds(0.5f);
    EXPECT_FALSE(active("Canvas/Dialogue UI/Dialogue Panel"));

    ReportController::instance->CompletePresentation();
    EXPECT_FLOAT_EQ(spacePanel().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(backdropAlpha(), 1.0f);
    EXPECT_FALSE(dialogueCanvas().overrideSorting());
    EXPECT_EQ(dialogueCanvas().sortingOrder(), 5);
}

}  // namespace
}  // namespace game
