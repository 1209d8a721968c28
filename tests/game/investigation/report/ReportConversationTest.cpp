#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/DialogueController.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/PresentationStage.h"
#include "game/data/StageIdentity.h"
#include "game/investigation/report/ReportController.h"
#include "tests/game/shell/GameFixture.h"
#include "tests/game/shell/TestDataScreens.h"

namespace game::test {

// The stage screen's popup layer as the report sees it: chapter 1, stage 4; it records the
// curtains and saves it is asked for.
class PresentationOfTheTest : public engine::Component,
                              public StageIdentity,
                              public PresentationStage {
    ENGINE_COMPONENT(PresentationOfTheTest)

  public:
    int stageId() const override { return 3; }
    int chapterNumber() const override { return 1; }
    int stageNumber() const override { return 4; }
    const std::string& levelString() const override { return level_; }
    void transitionAnim(const std::string& mode) override { curtains.push_back(mode); }
    void NoProof() override { ++noProofShown; }
    void saveStageState() override { ++saves; }

    std::vector<std::string> curtains;
    int noProofShown = 0;
    int saves = 0;

  private:
    std::string level_ = "Level_1_4";
};

const engine::ComponentType& PresentationOfTheTest::Type() {
    static const engine::ComponentType type =
        engine::describe<PresentationOfTheTest>("PresentationOfTheTest");
    return type;
}
ENGINE_REGISTER_COMPONENT(PresentationOfTheTest);

namespace {

class ReportConversationTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        world->setScreenSource(std::make_unique<TestDataScreens>());
    }
    dialogue::DialogueState& state() const {
        return world->findComponent<dialogue::DialogueController>()->state();
    }
    ReportController& report() const { return *ReportController::instance.get(); }
    PresentationOfTheTest& stage() const { return *world->findComponent<PresentationOfTheTest>(); }
    void start() {
        open("report_stage");
        report().DoPresentation();
        harness->seconds(2);
    }
    void submit() {
        ASSERT_TRUE(harness->tap("ReportCanvas/AnswerPanel/Button_Submit"));
        harness->seconds(1.5f);
    }
};

// The conversation tells right from wrong by "Presentation" and the question by
// "ReportNumber", which only a right answer moves; "End" follows the report's last panel.
TEST_F(ReportConversationTest, TheConversationHearsEachSubmissionAndTheEndOfAnUnsolvedCase) {
    PlayerPrefHelper::SetChapterStatus(1, ChapterStatus::Playing);
    PlayerPrefHelper::SetNote(1, 1, NoteStatus::Success);
    PlayerPrefHelper::SetNote(1, 2, NoteStatus::Success);
    start();
    // Pages in note order: note 1, note 2. Question 1 asks for note 2.
    report().ReportTool();
    harness->seconds(0.5f);
    submit();
    EXPECT_EQ(state().asText("Heard"), "Y1 ");
    EXPECT_EQ(state().asInt("ChapterProofCount"), 1);
    ASSERT_TRUE(harness->tap("ReportCanvas/AnswerPanel/Button_Skip"));
    harness->seconds(2);
    EXPECT_EQ(state().asText("Heard"), "Y1 N1 ");
    EXPECT_EQ(state().questState("report002"), dialogue::QuestState::Failure);
    EXPECT_EQ(stage().noProofShown, 0);

    ASSERT_TRUE(harness->tap("ReportCanvas/PresentationPanel/Button_Done"));
    harness->seconds(3.5f);
    EXPECT_EQ(stage().curtains, std::vector<std::string>{"F"});
    EXPECT_EQ(stage().saves, 1);
    EXPECT_EQ(state().asInt("Ended"), 1);
    EXPECT_EQ(PlayerPrefHelper::GetChapterStatus(1), ChapterStatus::Done);
    EXPECT_EQ(PlayerPrefHelper::GetProofStatus(1, 1), ProofStatus::Correct);
    EXPECT_EQ(PlayerPrefHelper::GetProofStatus(1, 2), ProofStatus::False);
    // A second tap on the finished review starts nothing again.
    report().CompletePresentation();
    harness->seconds(3.5f);
    EXPECT_EQ(stage().curtains.size(), 1u);
}

// The expected card of a wrongly answered note fails its question; using the last card opens
// the review with the other question left open, and the retry then does nothing.
TEST_F(ReportConversationTest, AWronglyAnsweredNoteFailsItsQuestionAndTheLastCardEndsTheAnswers) {
    PlayerPrefHelper::SetChapterStatus(1, ChapterStatus::Playing);
    PlayerPrefHelper::SetNote(1, 2, NoteStatus::Failure);
    start();
    ASSERT_EQ(report().reportContents_.size(), 1u);
    // Question 1 (note 2) answered with note 2's card, answered wrongly in the notes.
    submit();
    EXPECT_EQ(state().questState("report001"), dialogue::QuestState::Failure);
    EXPECT_EQ(state().asInt("ChapterProofCount"), 0);
    EXPECT_EQ(state().asText("Heard"), "N0 ");
    // The only card is gone: the review opened with question 2 still open.
    EXPECT_EQ(report().reportContents_.size(), 0u);
    EXPECT_EQ(state().questState("report002"), dialogue::QuestState::Unassigned);
    report().ReportTool();
    EXPECT_EQ(stage().noProofShown, 0) << "the review is open; the retry has nothing to do";
}

TEST_F(ReportConversationTest, TheRetryShowsTheNoProofPanelForANoteNeverAnswered) {
    PlayerPrefHelper::SetChapterStatus(1, ChapterStatus::Playing);
    PlayerPrefHelper::SetNote(1, 1, NoteStatus::Success);
    start();
    report().ReportTool();
    EXPECT_EQ(stage().noProofShown, 1);
    // Note 1's card on question 1 (which asks for note 2): wrong, and the card is parked.
    submit();
    EXPECT_EQ(state().questState("report001"), dialogue::QuestState::Failure);
    EXPECT_EQ(state().asText("Heard"), "N0 ");
}

}  // namespace
}  // namespace game::test
