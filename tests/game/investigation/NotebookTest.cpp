/*
 * Plays the stage notebook from opening to closing and checks what it shows, sounds and records. A
 * quiz point in the conversation opens one set of questions, they are answered one after another,
 * and the last answer closes the notebook and lets the conversation go on. Tests open a screen
 * first, since the controller and its questions live on it, and then let the harness clock run
 * between steps, because most of what they check is tied to a moment. Results are read in several
 * places: quest states, stored statuses, the note tip, design events, log lines, sounds and the
 * nodes themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EvidenceController.h"
#include "game/data/NoteHintTarget.h"
#include "tests/game/investigation/NotebookFixture.h"
#include "tests/game/investigation/StageOfTheTest.h"

namespace game {
namespace {

using P = PlayerPrefHelper;
using dialogue::QuestState;

// These clips are best told apart by when they sound. This one starts as the shutters move in and
// the notebook opens. kTransition follows the fading title, and sounds again when the page fades
// at the end. kNextPage marks an accepted answer, while kButtonClick comes with a confirm whether
// or not an option was picked.
constexpr const char* kTransitionClose = "Audio/transition001";
constexpr const char* kTransition = "Audio/GUI_Swipe 09";
constexpr const char* kNextPage = "Audio/sfx-paperflip4";
constexpr const char* kButtonClick = "Audio/GUI_Select_29";
// Stage 1-2 is stage id 1.
constexpr const char* kNoteTipOfTheStage = "NOTETIP1";

class NotebookTest : public test::NotebookFixture {};

// The shutters rest 2500 above and below the middle, where the opening brings them in from and
// returns them to. A place in a set is not a note number: index 1 of the first set is note 4,
// index 0 of the second is note 6.
TEST_F(NotebookTest, TheScreenHoldsTheNotebookAsTheControllerAddressesIt) {
    openScreen();
    ASSERT_NE(NoteController::instance.get(), nullptr);
    NoteController& n = notebook();
    EXPECT_EQ(n.noteCanvas_.get(), node("NoteCanvas"));
    EXPECT_EQ(n.noteUP.get(), node("NoteCanvas/ShutterUp"));
    EXPECT_EQ(n.noteDown.get(), node("NoteCanvas/ShutterDown"));
    EXPECT_EQ(n.text.get(), node("NoteCanvas/Title"));
    EXPECT_EQ(n.noteBook_CG.get(), &canvasGroup("NoteCanvas/Note"));
    EXPECT_EQ(n.noteUP->localPosition().y, 2500);
    EXPECT_EQ(n.noteDown->localPosition().y, -2500);
    // The counts are asserted, not just expected, because the next lines index into both sets; a
    // shorter set has to end the test here.
    ASSERT_EQ(n.questionCount, 2);
    ASSERT_EQ(n.questionCount1, 2);
    EXPECT_EQ(n.questionController_[1].get(), question("Note4"));
    EXPECT_EQ(n.questionController1_[0].get(), question("Note6"));
    EXPECT_EQ(question("Note7")->quesNum, 7);
    // Hidden, and letting taps through to the stage.
    EXPECT_EQ(canvasGroup("NoteCanvas").alpha(), 0);
    EXPECT_FALSE(canvasGroup("NoteCanvas").blocksRaycasts());
    // This lookup goes by the interface, as the hint test does, and must yield this very
    // controller.
    EXPECT_EQ(world->findComponent<NoteHintTarget>(), &n);
    const QuestionController* q = question("Note3");
    EXPECT_EQ(q->warnText.get(), component<engine::Text>(questionPath("Note3") + "/Warning"));
    EXPECT_EQ(q->canvasGroup_.get(), &canvasGroup(questionPath("Note3")));
}

TEST_F(NotebookTest, OpeningFollowsTheNotebookClockFromTheQuizPoint) {
    openScreen();
    markSounds();
    reachQuizPoint("First quiz");
    EXPECT_EQ(P::GetGameTiming(), GameTiming::Note);
    EXPECT_EQ(sortingOrder(), 11);
    EXPECT_EQ(clips(), (std::vector<std::string>{kTransitionClose}));
    // The canvas takes taps at once, although the page inside it stays inert until the question
    // has been filled in.
    EXPECT_TRUE(canvasGroup("NoteCanvas").blocksRaycasts());
    EXPECT_TRUE(canvasGroup("NoteCanvas").interactable());

    harness->seconds(1.02f);
    EXPECT_NEAR(notebook().noteUP->localPosition().y, 0, 0.01);
    EXPECT_NEAR(notebook().noteDown->localPosition().y, 0, 0.01);
    EXPECT_NEAR(node("NoteCanvas/Title")->localScale().x, 1, 0.01);

    harness->seconds(2.45f - 1.02f);
    EXPECT_EQ(text(questionPath("Note3") + "/QuestionText"), "")
        << "asked only once the title is up";
    EXPECT_FALSE(canvasGroup("NoteCanvas/Note").interactable());

    harness->seconds(0.1f);
    // The case table counts from 0 and notes from 1, so note 3 is at index 2, just as note 6 is at
    // index 5 further down.
    const Evidence& note3 = EvidenceController::Case001()[2];
    EXPECT_EQ(text(questionPath("Note3") + "/QuestionText"), note3.QuestText);
    EXPECT_EQ(text(questionPath("Note3") + "/OptionA/Label"), note3.Answer_A);
    EXPECT_EQ(text(questionPath("Note3") + "/OptionB/Label"), note3.Answer_B);
    EXPECT_EQ(component<engine::Image>(questionPath("Note3") + "/OptionA")->picture(),
              "Evidence/E_ch1_3_A");
    EXPECT_EQ(component<engine::Image>(questionPath("Note3") + "/OptionB")->picture(),
              "Evidence/E_ch1_3_B");
    // Chapter 1 and note 3 make up this name. The quest is looked up by it, and the stored status
    // uses the same numbers under NOTE1-3.
    EXPECT_EQ(question("Note3")->saveName, "note1-3");
    EXPECT_EQ(question("Note3")->Answer, "A");
    EXPECT_TRUE(canvasGroup("NoteCanvas/Note").interactable());
    EXPECT_EQ(text(questionPath("Note4") + "/QuestionText"), "") << "the next question waits";

    // The title fades out in 0.8 s, then the transition sounds.
    harness->seconds(3.25f - 2.55f);
    EXPECT_EQ(played(kTransition), 0u);
    harness->seconds(0.1f);
    EXPECT_EQ(played(kTransition), 1u);

    // The question fades in from 3.3 s to 3.8 s.
    harness->seconds(4.45f - 3.35f);
    EXPECT_NEAR(canvasGroup(questionPath("Note3")).alpha(), 1, 0.01);
    EXPECT_EQ(sortingOrder(), 11);
    harness->seconds(0.1f);
    // Order 11 lasts as long as the shutters are in play; with them back at rest the open notebook
    // stays at 2.
    EXPECT_EQ(sortingOrder(), 2);
    EXPECT_NEAR(notebook().noteUP->localPosition().y, 2500, 0.01);
    EXPECT_NEAR(notebook().noteDown->localPosition().y, -2500, 0.01);
    EXPECT_EQ(P::GetGameTiming(), GameTiming::Note);
}

// Follows two records with different timing: the quest changes on confirm, the stored status only
// with the last answer of the set. Note 3 answered B is wrong and note 4 answered A is right, so
// one failure is counted and the tip is stored as 1.
TEST_F(NotebookTest, AnswersAreQuestsAtOnceAndStoredWhenTheNotebookCloses) {
    openScreen();
    openFirstSet();
    markSounds();
    // The 0 leaves no time after the confirm, so the checks below see that very moment.
    answer("Note3", "B", 0);
    EXPECT_EQ(quest("note1-3"), QuestState::Failure);
    EXPECT_EQ(question("Note3")->AnswerState, NoteStatus::Failure);
    EXPECT_EQ(notebook().wrongNote, 1);
    EXPECT_FALSE(stored("NOTE1-3")) << "statuses wait for the notebook to close";
    // With the button dead, a second tap cannot answer the same question again while the page
    // fades.
    EXPECT_FALSE(interactable(questionPath("Note3") + "/Confirm"));
    EXPECT_EQ(clips(), (std::vector<std::string>{kButtonClick, kNextPage}));
    EXPECT_TRUE(engine::Log::contains("Question3: 記錄證據B"));
    harness->seconds(kNextQuestion);
    EXPECT_EQ(canvasGroup(questionPath("Note3")).alpha(), 0);
    EXPECT_FALSE(canvasGroup(questionPath("Note3")).blocksRaycasts());

    answer("Note4", "A", 0);
    EXPECT_EQ(quest("note1-4"), QuestState::Success);
    // Timing, statuses and tip have already changed at the last confirm, before the closing
    // animation has run. Only the conversation and the release of taps wait for its end.
    EXPECT_EQ(P::GetGameTiming(), GameTiming::Talking);
    EXPECT_EQ(P::GetNote(1, 3), NoteStatus::Failure);
    EXPECT_EQ(P::GetNote(1, 4), NoteStatus::Success);
    // The default of -1 tells a key that was never written from a stored 0, which is a real value
    // here: no wrong answer.
    EXPECT_EQ(store->getInt(kNoteTipOfTheStage, -1), 1);
    EXPECT_TRUE(engine::Log::contains("有證據錯誤"));
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"note1-3 : Failure", "note1-4 : Success"}));
    EXPECT_EQ(notebook().questionNum, 0);
    EXPECT_EQ(sortingOrder(), 11);

    // The conversation after the notes starts when the shutters have opened again.
    harness->seconds(2.45f);
    EXPECT_EQ(afterNotesRuns(), 0);
    EXPECT_TRUE(canvasGroup("NoteCanvas").blocksRaycasts());
    harness->seconds(0.1f);
    EXPECT_EQ(afterNotesRuns(), 1);
    EXPECT_FALSE(canvasGroup("NoteCanvas").blocksRaycasts());
    EXPECT_FALSE(canvasGroup("NoteCanvas").interactable());
    EXPECT_NEAR(canvasGroup("NoteCanvas").alpha(), 0, 0.01);
    EXPECT_EQ(played(kTransition), 1u) << "once, as the page faded";
}

// Set 1 is asked and stored on its own. Note 6 answered A and note 7 answered B are both right, so
// the tip is 0.
TEST_F(NotebookTest, TheSecondSetAsksAndStoresOnlyItsOwnQuestions) {
    openScreen();
    reachQuizPoint("Second quiz");
    harness->seconds(kOpened);
    EXPECT_EQ(notebook().NoteNumber, 1);
    EXPECT_EQ(text(questionPath("Note6") + "/QuestionText"),
              EvidenceController::Case001()[5].QuestText);
    EXPECT_EQ(text(questionPath("Note3") + "/QuestionText"), "");
    answer("Note6", "A");
    answer("Note7", "B", kClosed);
    EXPECT_EQ(P::GetNote(1, 6), NoteStatus::Success);
    EXPECT_EQ(P::GetNote(1, 7), NoteStatus::Success);
    // The first set's keys must stay unwritten, and so must that of note 5, which lies between the
    // two sets.
    for (const char* untouched : {"NOTE1-3", "NOTE1-4", "NOTE1-5"})
        EXPECT_FALSE(stored(untouched)) << untouched;
    EXPECT_EQ(store->getInt(kNoteTipOfTheStage, -1), 0);
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"note1-6 : Success", "note1-7 : Success"}));
    EXPECT_EQ(quest("note1-7"), QuestState::Success);
    EXPECT_EQ(afterNotesRuns(), 1);
}

// The count of wrong answers carries over between sets. Note 4 answered B makes it 1; the second
// set adds none, but the count is still 1 when that set closes, so the tip stays 1. Clearing the
// count when a set opens would lose the first failure.
TEST_F(NotebookTest, AWrongAnswerAtTheFirstQuizPointKeepsTheNoteTipAfterARightSecondOne) {
    openScreen();
    openFirstSet();
    answer("Note3", "A");
    answer("Note4", "B", kClosed);
    EXPECT_EQ(store->getInt(kNoteTipOfTheStage, -1), 1);
    reachQuizPoint("Second quiz");
    harness->seconds(kOpened);
    answer("Note6", "A");
    answer("Note7", "B", kClosed);
    EXPECT_EQ(notebook().wrongNote, 1);
    EXPECT_EQ(store->getInt(kNoteTipOfTheStage, -1), 1);
    EXPECT_EQ(P::GetNote(1, 4), NoteStatus::Failure);
    EXPECT_EQ(P::GetNote(1, 7), NoteStatus::Success);
    EXPECT_EQ(afterNotesRuns(), 2);
}

// A pick is only held in Note until the confirm, and the next pick replaces it and moves the
// chosen mark. Going from A, the right answer, to B must therefore end in a failure.
TEST_F(NotebookTest, TheLastSelectionBeforeConfirmingIsJudged) {
    openScreen();
    openFirstSet();
    choose("Note3", "A");
    EXPECT_EQ(question("Note3")->Note, "A");
    choose("Note3", "B");
    EXPECT_EQ(question("Note3")->Note, "B");
    EXPECT_FALSE(active(questionPath("Note3") + "/OptionA/Chosen"));
    EXPECT_TRUE(active(questionPath("Note3") + "/OptionB/Chosen"));
    confirm("Note3");
    EXPECT_EQ(question("Note3")->AnswerState, NoteStatus::Failure) << "note 3 is answered A";
    EXPECT_EQ(quest("note1-3"), QuestState::Failure);
}

// The warning has its own clock, counted from the tap: the mark is visible at once, the warning
// has grown to full size by 0.52 s, the mark has faded below 0.6 by 1.52 s, and both are gone by
// 2.07 s.
TEST_F(NotebookTest, ConfirmingWithoutAChoiceWarnsAndRecordsNothing) {
    openScreen();
    openFirstSet();
    markSounds();
    confirm("Note3");
    EXPECT_EQ(clips(), (std::vector<std::string>{kButtonClick}));
    EXPECT_TRUE(engine::Log::contains("Question3: 請選擇一個證據"));
    const std::string warning = questionPath("Note3") + "/Warning";
    auto* mark = component<engine::Image>(warning + "/Mark");
    EXPECT_EQ(mark->alpha(), 1);
    harness->seconds(0.52f);
    EXPECT_NEAR(node(warning)->localScale().x, 1, 0.01);
    harness->seconds(1.0f);
    EXPECT_LT(mark->alpha(), 0.6f);
    harness->seconds(0.55f);
    EXPECT_EQ(mark->alpha(), 0);
    EXPECT_EQ(node(warning)->localScale().x, 0);

    // An empty confirm has to leave the question as it was, with the same number and a live
    // button, or the player could skip a note or get stuck on it.
    EXPECT_EQ(question("Note3")->AnswerState, NoteStatus::Undo);
    EXPECT_EQ(quest("note1-3"), QuestState::Unassigned);
    EXPECT_EQ(notebook().questionNum, 0);
    EXPECT_TRUE(interactable(questionPath("Note3") + "/Confirm"));
    EXPECT_EQ(canvasGroup(questionPath("Note3")).alpha(), 1);
    // The question is still open: a choice now is judged.
    answer("Note3", "A", 0);
    EXPECT_EQ(quest("note1-3"), QuestState::Success);
}

// The warning is about picking nothing: picking an option takes it away at once.
TEST_F(NotebookTest, PickingAnOptionTakesTheWarningAway) {
    openScreen();
    openFirstSet();
    confirm("Note3");
    const std::string warning = questionPath("Note3") + "/Warning";
    // By 0.6 s the warning has finished growing but is far from leaving by itself, so its
    // vanishing can only come from the pick.
    harness->seconds(0.6f);
    ASSERT_NEAR(node(warning)->localScale().x, 1, 0.01);
    choose("Note3", "A");
    harness->frames(1);
    EXPECT_EQ(node(warning)->localScale().x, 0);
    // Two more seconds outlast the rest of the warning's run; an animation left going would scale
    // it up again and be caught here.
    harness->seconds(2);
    EXPECT_EQ(node(warning)->localScale().x, 0);
}

TEST_F(NotebookTest, TheHintLightsTheRightOptionOnceAndIsThenRefused) {
    openScreen();
    openFirstSet();
    NoteHintTarget* hint = world->findComponent<NoteHintTarget>();
    ASSERT_NE(hint, nullptr);
    // The finding of this check is read through tipsState(), so it is called anew before each
    // read. After the move to note 4 it has to speak for that question, not for note 3.
    hint->NoteToolStateCheck();
    EXPECT_FALSE(hint->tipsState());
    // An open notebook is already at order 2. Raising it by hand makes sure that the 2 seen after
    // NoteTool() comes from that call.
    notebook().node()->getComponent<engine::Canvas>()->setSortingOrder(11);
    hint->NoteTool();
    EXPECT_EQ(sortingOrder(), 2);
    auto* right = component<engine::Image>(questionPath("Note3") + "/OptionA/Highlight");
    auto* other = component<engine::Image>(questionPath("Note3") + "/OptionB/Highlight");
    EXPECT_EQ(right->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(other->alpha(), 0);
    EXPECT_TRUE(question("Note3")->isTipsShown);
    harness->seconds(0.3f);
    EXPECT_NE(right->node()->localScale().x, 1) << "the ring punches";
    harness->seconds(0.35f);
    EXPECT_NEAR(right->node()->localScale().x, 1, 0.01);
    hint->NoteToolStateCheck();
    EXPECT_TRUE(hint->tipsState()) << "the tool popup refuses a second hint";

    // The next question has had no hint.
    answer("Note3", "A");
    hint->NoteToolStateCheck();
    EXPECT_FALSE(hint->tipsState());
}

TEST_F(NotebookTest, AQuestionOfAChapterOutsideTheCasesKeepsItsTexts) {
    openScreen();
    // The chapter changes after the screen has opened and before the quiz point. The save name
    // note5-3 below shows that it is read when the question is asked. That name and the picture
    // names need only the chapter and note numbers, so they are made even without evidence texts.
    world->findComponent<test::StageOfTheTest>()->chapter = 5;
    auto* questionText = component<engine::Text>(questionPath("Note3") + "/QuestionText");
    questionText->setText("上一題的文字");
    openFirstSet();
    EXPECT_EQ(questionText->text(), "上一題的文字");
    EXPECT_EQ(text(questionPath("Note3") + "/OptionA/Label"), "");
    EXPECT_EQ(question("Note3")->Answer, "");
    EXPECT_EQ(question("Note3")->saveName, "note5-3");
    EXPECT_EQ(component<engine::Image>(questionPath("Note3") + "/OptionA")->picture(),
              "Evidence/E_ch5_3_A");
    answer("Note3", "A", 0);
    EXPECT_EQ(question("Note3")->AnswerState, NoteStatus::Failure)
        << "judged against the empty answer";
}

// An empty set must be refused before the timing, canvas or sound changes. With no question there
// would be no last answer to close the notebook again.
TEST_F(NotebookTest, ASetTheScreenDoesNotHoldOpensNothing) {
    openScreen("notebook_one_set");
    ASSERT_EQ(notebook().questionCount1, 0);
    markSounds();
    reachQuizPoint("Second quiz");
    harness->seconds(kOpened);
    EXPECT_TRUE(engine::Log::contains("第 1 組筆記沒有題目"));
    EXPECT_EQ(P::GetGameTiming(), GameTiming::None);
    EXPECT_EQ(canvasGroup("NoteCanvas").alpha(), 0);
    EXPECT_FALSE(canvasGroup("NoteCanvas").blocksRaycasts());
    EXPECT_TRUE(clips().empty());

    // Its one set still works; stage 1-3 is stage id 2.
    reachQuizPoint("First quiz");
    harness->seconds(kOpened);
    answer("OnlyNote7", "B", kClosed);
    EXPECT_EQ(P::GetNote(1, 7), NoteStatus::Success);
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"note1-7 : Success"}));
    // The key ends in the stage id, 4 * (1 - 1) + (3 - 1) = 2. Its value is 0 because the one
    // answer was right.
    EXPECT_EQ(store->getInt("NOTETIP2", -1), 0);
}

// A later controller has to give way with its whole node within a frame and leave the instance
// alone. Opening a set afterwards shows that the departing copy did not take the conversation's
// link to the notebook with it.
TEST_F(NotebookTest, ASecondNotebookRemovesItselfAndTheFirstStillAnswersTheConversation) {
    openScreen();
    NoteController* first = NoteController::instance.get();
    engine::Node* copy = world->createNode("AnotherNotebook");
    copy->addComponent<NoteController>();
    harness->frames(1);
    EXPECT_EQ(world->findByName("AnotherNotebook"), nullptr);
    EXPECT_EQ(NoteController::instance.get(), first);
    openFirstSet();
    EXPECT_EQ(P::GetGameTiming(), GameTiming::Note);
    EXPECT_EQ(canvasGroup("NoteCanvas").alpha(), 1);
}

}  // namespace
}  // namespace game
