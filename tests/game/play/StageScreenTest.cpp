#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "dialogue/DialogueController.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/data/DirectKeys.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/GameController.h"
#include "game/play/PopCanvasController.h"
#include "game/play/SaveButton.h"
#include "game/play/StageBackdrop.h"
#include "game/play/ToolUseRule.h"
#include "tests/e2e/stage/StageContent.h"
#include "tests/game/shell/GameFixture.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

// Runs decideToolUse over a table without opening a screen. Besides the verdict it checks how
// often the rule calls the hint callback, so a rule that gives the right answer but asks too
// eagerly fails too.
TEST(ToolUseRule, DecidesByTheMomentAndTheToolsOwnMoment) {
    struct Case {
        GameTiming now;
        ToolUseTiming tool;
        bool hintShown;
        ToolUseVerdict expected;
    };
    // A tool is usable when its own moment equals the current one, with one exception: at a note,
    // a hint already shown turns Note/Note from Usable into NotUsable. None and the cast value 7
    // both give LeaveAsItWas.
    const Case cases[] = {
        {GameTiming::Talking, ToolUseTiming::Note, false, ToolUseVerdict::NotUsable},
        {GameTiming::Talking, ToolUseTiming::Select, false, ToolUseVerdict::NotUsable},
        {GameTiming::Select, ToolUseTiming::Select, false, ToolUseVerdict::Usable},
        {GameTiming::Select, ToolUseTiming::Note, false, ToolUseVerdict::NotUsable},
        {GameTiming::Note, ToolUseTiming::Note, false, ToolUseVerdict::Usable},
        {GameTiming::Note, ToolUseTiming::Note, true, ToolUseVerdict::NotUsable},
        {GameTiming::Note, ToolUseTiming::Presentation, false, ToolUseVerdict::NotUsable},
        {GameTiming::Presentation, ToolUseTiming::Presentation, false, ToolUseVerdict::Usable},
        {GameTiming::None, ToolUseTiming::Note, false, ToolUseVerdict::LeaveAsItWas},
        {static_cast<GameTiming>(7), ToolUseTiming::Note, false, ToolUseVerdict::LeaveAsItWas},
    };
    for (const Case& c : cases) {
        // Counts the calls of the callback. For Note/Note it ends at 1 whether or not the hint was
        // shown; for Talking/Note it must stay 0, as the moment alone settles the answer.
        int asked = 0;
        const auto hint = [&] {
            ++asked;
            return c.hintShown;
        };
        EXPECT_EQ(decideToolUse(c.now, c.tool, hint), c.expected)
            << static_cast<int>(c.now) << " / " << static_cast<int>(c.tool);
        // The notebook is asked only for a note tool at a note.
        EXPECT_EQ(asked, c.now == GameTiming::Note && c.tool == ToolUseTiming::Note ? 1 : 0);
    }
}

// A stage screen from content/, with the stand-in conversations of the scripted stage runs.
class StageScreenTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The folder name holds the process id and the test's name, so neither parallel processes
        // nor two tests of one process share a folder.
        content.emplace(
            std::filesystem::temp_directory_path() /
                ("casebook-stage-unit-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::filesystem::path(CASEBOOK_SOURCE_DIR) / "tests/e2e/stage/data/conversations");
        // Must come before a test's first open(), because the screens read their content from this
        // root.
        engine::setContentRoot(content->path());
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The root goes back to the real content before the temporary content is destroyed, so it
        // never names a folder whose owner is gone.
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        content.reset();
    }

    // Dereferences the singleton without a check, so a test has to open a stage screen before it
    // calls this. The same holds for popups().
    dialogue::DialogueController& talk() { return *dialogue::DialogueController::instance(); }
    PopCanvasController& popups() { return *PopCanvasController::instance.get(); }

    // Optional because it can only be built in SetUp, after the base set-up, and has to end in
    // TearDown rather than with the fixture object.
    std::optional<test::StageContent> content;
};

// Stage 1-1 whose conversation pays a choice reward in its very first entry.
class StageOpening : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // This name carries the process id alone, so a second test on this fixture would use the
        // same folder path when run in the same process.
        content.emplace(
            std::filesystem::temp_directory_path() /
                ("casebook-opening-reward-" + std::to_string(::getpid())),
            std::filesystem::path(CASEBOOK_SOURCE_DIR) / "tests/game/play/data/opening_reward");
        engine::setContentRoot(content->path());
    }
    void TearDown() override {
        GameFixture::TearDown();
        // Same order as in the other fixture: first the root is restored, then the folder's owner
        // is destroyed.
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        content.reset();
    }

    std::optional<test::StageContent> content;
};

// The first entry runs in the screen's first frame, before the stage has read its row of the
// catalogue: the reward is still kept under the stage's own key.
TEST_F(StageOpening, AChoiceRewardInTheFirstEntryIsKeptUnderTheStagesKey) {
    P::SetChapterStatus(1, ChapterStatus::Playing);
    open("stage1-1");
    harness->seconds(2);
    EXPECT_TRUE(DirectKeys::GetSelectionPaid("Level_1_1_Selection: S0"));
    // This is the key that would result from an empty stage part, so the pair of checks tells a
    // reward kept under the stage's key from one kept too early.
    EXPECT_FALSE(DirectKeys::GetSelectionPaid("_Selection: S0"));
    EXPECT_EQ(P::GetGameCoin(), 2);
}

// The slots number the stages through all chapters, four to a chapter: (chapter - 1) * 4 + stage.
// Stage 3-2 gives 2 * 4 + 2 = 10 and stage 4-4 gives 3 * 4 + 4 = 16. A choice passed along with
// the save is stored for slot 8 only.
TEST_F(StageScreenTest, SlotsFollowTheStageAndOnlySlotEightKeepsTheChoice) {
    struct Case {
        const char* screen;
        std::optional<std::string> choice;
        int slot;
        std::string storedChoice;
    };
    const Case cases[] = {
        {"stage1-1", std::string("B"), 1, ""},  {"stage3-2", std::nullopt, 10, ""},
        {"stage2-4", std::nullopt, 8, ""},      {"stage2-4", std::string("報告B"), 8, "報告B"},
        {"stage4-4", std::string("C"), 16, ""},
    };
    for (const Case& c : cases) {
        // Clears what the previous row stored. Without this, "報告B" from the second stage2-4 row
        // would still be there when stage4-4 expects an empty choice.
        P::SetSlot8Choice("");
        open(c.screen);
        SaveButton::instance->SaveGame(c.choice);
        // SaveGame only queues the save, and the slot is looked at after the next frame. A count
        // of exactly 1 also shows that nothing from the previous row is still waiting.
        EXPECT_EQ(SaveButton::instance->pendingSaves(), 1);
        harness->frames(1);
        EXPECT_EQ(SaveButton::instance->SaveSlot, c.slot) << c.screen;
        EXPECT_EQ(P::GetSlot8Choice(), c.storedChoice) << c.screen;
    }
}

// The choice hint marks a button of the menu on screen: once a choice is taken and the menu
// has gone, a paid unit would be spent on nothing, so the moment is talking again.
TEST_F(StageScreenTest, OnceTheMenuHasGoneTheChoiceHintCannotBeUsed) {
    const std::string menu = "Canvas/Dialogue UI/Response Menu Panel/Response Buttons/";
    const std::string line =
        "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/NPC Subtitle Panel/Continue Button";
    P::SetChapterStatus(1, ChapterStatus::Playing);
    open("stage1-1");
    harness->seconds(2);
    // Taps the conversation on until the menu appears, at most five times. The result of the tap
    // is ignored here, since the assertion after the loop stops the test if the menu never came.
    for (int step = 0; step < 5 && !active(menu + "Response Button 0"); ++step) {
        harness->tap(line);
        harness->seconds(1);
    }
    ASSERT_TRUE(active(menu + "Response Button 0"));
    // An empty hint callback is enough, because the rule asks it only for a note tool at a note,
    // as the table test above checks.
    EXPECT_EQ(decideToolUse(P::GetGameTiming(), ToolUseTiming::Select, {}), ToolUseVerdict::Usable);
    ASSERT_TRUE(harness->tap(menu + "Response Button 0"));
    // Gives the menu time to go and the stored moment time to change, since both are checked next.
    harness->frames(2);
    EXPECT_FALSE(active(menu + "Response Button 0"));
    EXPECT_EQ(P::GetGameTiming(), GameTiming::Talking);
    EXPECT_EQ(decideToolUse(P::GetGameTiming(), ToolUseTiming::Select, {}),
              ToolUseVerdict::NotUsable);
}

// A visit left mid-way is offered again on the next one, unless the restart signal is up when
// the stage opens: the restart drops the point, so nothing would undo it.
TEST_F(StageScreenTest, TheResumeOfferFollowsTheRestartSignal) {
    const std::string offer = "Canvas/Dialogue UI/Resume Offer/Dialog";
    const std::string line =
        "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/NPC Subtitle Panel/Continue Button";
    struct Case {
        long long signal;
        bool offered;
    };
    P::SetChapterStatus(1, ChapterStatus::Playing);
    // The rows share one dialogue state and run in this order, so the second visit starts from
    // what the first one left behind.
    for (const Case c : {Case{0, true}, Case{99, false}}) {
        SCOPED_TRACE(c.signal);
        open("stage1-1");
        harness->seconds(1);
        // An offer left from the previous row would cover the conversation, so it is answered
        // before the line is tapped. On the first row there may be none, hence the condition
        // instead of an assertion.
        if (active(offer))
            harness->tap(offer + "/Card/Left");
        harness->seconds(1);
        harness->tap(line);
        harness->seconds(1);
        // The signal is set after the visit has moved on and before the stage is opened again,
        // because it is read at opening. 0 leaves the offer in place, and 99 is the restart.
        talk().state().setVariable("stage1-1", dialogue::Variant::ofInt(c.signal));
        open("stage1-1");
        harness->seconds(1);
        EXPECT_EQ(active(offer), c.offered);
    }
}

TEST_F(StageScreenTest, ARestartSignalAtOpeningDeletesTheSlotAndLoadsNothing) {
    open("stage1-1");
    talk().state().setVariable("Visits", dialogue::Variant::ofInt(5));
    // Slot 1 belongs to stage 1-1. It is filled while Visits is 5, so if the opening loaded it,
    // the count checked below would be 5 or more instead of 1.
    ASSERT_TRUE(talk().saveToSlot(1));
    talk().state().setVariable("stage1-1", dialogue::Variant::ofInt(99));

    // The dialogue engine is carried over to the newly opened stage screen.
    open("stage1-1");
    harness->frames(2);
    // The signal is used up by the opening. If it stayed at 99, the next opening would restart the
    // stage again.
    EXPECT_EQ(talk().state().asInt("stage1-1"), 0);
    EXPECT_EQ(talk().state().asInt("Visits"), 1);  // reset, then the first entry counted
    // Empty proves that the slot was deleted, not merely passed over on this opening.
    EXPECT_EQ(talk().loadFromSlot(1), dialogue::SaveSlots::LoadResult::Empty);
}

TEST_F(StageScreenTest, FinishingTheCasePresentationMarksEveryStageDone) {
    open("stage1-4");
    // Called for stage 4, the presentation, alone; stages 1 to 3 were not marked by the test, so
    // their Done status comes from this one call. It must not reach into chapter 2, whose first
    // stage stays locked.
    popups().DoneStage(1, 4);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(P::GetStageStatus(1, s), StageStatus::Done) << s;
    EXPECT_EQ(P::GetStageStatus(2, 1), StageStatus::Lock);
}

TEST_F(StageScreenTest, AStageOfANewChapterMakesItPlayingAndLeavesFinishedOnesAlone) {
    // The two arrays are paired by index. Only Lock changes, to Playing; Done and Complete must
    // survive, or replaying an old stage would take back the chapter's progress.
    const ChapterStatus before[] = {ChapterStatus::Lock, ChapterStatus::Playing,
                                    ChapterStatus::Done, ChapterStatus::Complete};
    const ChapterStatus after[] = {ChapterStatus::Playing, ChapterStatus::Playing,
                                   ChapterStatus::Done, ChapterStatus::Complete};
    for (int i = 0; i < 4; ++i) {
        // Set before open(), because opening the stage is what raises the chapter's status.
        P::SetChapterStatus(2, before[i]);
        open("stage2-1");
        EXPECT_EQ(P::GetChapterStatus(2), after[i]) << i;
    }
}

TEST_F(StageScreenTest, ALockedMedalIsShownOnceAtItsSize) {
    open("stage1-1");
    popups().GetCard(IllustrationItemType::Medal, 0);
    EXPECT_TRUE(active("Canvas/PopCanvas/Panel_GetCard"));
    EXPECT_EQ(text("Canvas/PopCanvas/Panel_GetCard/Card/TypeBadge/Label"), "超級勳章");
    const auto* picture = component<engine::Image>("Canvas/PopCanvas/Panel_GetCard/Card/Picture");
    ASSERT_NE(picture, nullptr);
    // Medals count from 0 in the call and in the stored status, while their pictures count from 1,
    // so medal 0 shows M_1.
    EXPECT_EQ(picture->picture(), "Collect/Medal/M_1");
    EXPECT_FLOAT_EQ(picture->node()->size().x, 560);
    EXPECT_EQ(P::GetMedalStatus(0), IllustrationItemStatus::Unlock);

    // Closes the first card's panel. If it stayed up, the check that the second call shows nothing
    // would fail for the wrong reason.
    popups().cleanCloseOBJ();
    // Starts the sound count afresh, so the first card's own sound is not taken for a second one.
    markSounds();
    popups().GetCard(IllustrationItemType::Medal, 0);
    EXPECT_FALSE(active("Canvas/PopCanvas/Panel_GetCard"));
    EXPECT_EQ(played("Audio/GetCard"), 0u);
}

constexpr const char* kBackground = "Canvas/image_Background";
constexpr const char* kIncoming = "Canvas/image_Background/Incoming";

// The next place fades in over the shown one as the node's child, so the shake that moves the
// background node moves both; once faded in it is the node's own picture.
TEST_F(StageScreenTest, ABackgroundChangeFadesTheNextPlaceInAndShakesWithIt) {
    open("stage1-1");
    const std::string opening = component<engine::Image>(kBackground)->picture();
    talk().sequencer().play("Background(level_bg)");
    // The backdrop reports the new place at once, while the node keeps the opening picture until
    // the fade has ended. That is why this check and the one on kBackground further down expect
    // different pictures.
    EXPECT_EQ(StageBackdrop::instance->picture(), "Background/level_bg");
    EXPECT_EQ(talk().state().asText("Background"), "level_bg");
    GameController::instance->ShakeScreeen();
    // Six frames land in the middle of both the fade and the shake: the alpha must lie strictly
    // between 0 and 1 and the node must be off its resting place.
    harness->frames(6);
    ASSERT_TRUE(active(kIncoming));
    const float alpha = component<engine::Image>(kIncoming)->alpha();
    EXPECT_GT(alpha, 0.f);
    EXPECT_LT(alpha, 1.f);
    EXPECT_EQ(component<engine::Image>(kBackground)->picture(), opening);
    EXPECT_NE(node(kBackground)->localPosition().x, 0.f);  // shaking, the fading picture with it
    // Long enough for fade and shake to finish, so the child is hidden, the node has taken over
    // the picture and its x is back at 0.
    harness->seconds(1.2f);
    EXPECT_FALSE(active(kIncoming));
    EXPECT_EQ(component<engine::Image>(kBackground)->picture(), "Background/level_bg");
    EXPECT_FLOAT_EQ(node(kBackground)->localPosition().x, 0.f);
}

TEST_F(StageScreenTest, ABackgroundWithoutAPictureChangesNothingAndIsLogged) {
    // The rows are a picture that does not exist, a name that climbs out of the folder, one
    // argument too many and none at all. The second text only requires that the log quotes the
    // command.
    const std::pair<const char*, const char*> cases[] = {
        {"Background(nowhere)", "no picture art/Background/nowhere"},
        {"Background(../Portraits/rookie)", "Background(../Portraits/rookie)"},
        {"Background(level_bg, paper_bg)", "Background takes 1 argument"},
        {"Background()", "Background takes 1 argument"},
    };
    open("stage1-1");
    const std::string opening = StageBackdrop::instance->picture();
    for (const auto& [sequence, message] : cases) {
        // Cleared for each row because the last two expect the same message; otherwise the third
        // row's entry would satisfy the fourth.
        engine::Log::clear();
        talk().sequencer().play(sequence);
        harness->frames(2);
        EXPECT_EQ(StageBackdrop::instance->picture(), opening) << sequence;
        EXPECT_FALSE(active(kIncoming)) << sequence;
        EXPECT_TRUE(engine::Log::contains(message)) << sequence;
        // The dialogue variable holds the bare name, so the prefix is added for comparison. It
        // must stay in step with the picture, or a save would record a place that was never shown.
        EXPECT_EQ("Background/" + talk().state().asText("Background"), opening) << sequence;
    }
}

// The stage's slot holds where the stage ended; opening the stage again starts on its own
// first place, and the slot's other values still come back.
TEST_F(StageScreenTest, TheSlotOfAFinishedStageDoesNotMoveItsFirstLine) {
    open("stage1-1");
    const std::string opening = StageBackdrop::instance->picture();
    talk().sequencer().play("Background(level_bg)");
    talk().state().setVariable("Visits", dialogue::Variant::ofInt(5));
    // The slot now holds level_bg together with a Visits count of 5, so the two checks after
    // reopening can tell a value that is restored from one that is not.
    ASSERT_TRUE(talk().saveToSlot(1));
    open("stage1-1");
    harness->frames(2);
    EXPECT_EQ(StageBackdrop::instance->picture(), opening);
    EXPECT_EQ("Background/" + talk().state().asText("Background"), opening);
    // A lower bound, because the first entry run at opening may add to the restored count.
    EXPECT_GE(talk().state().asInt("Visits"), 5);
}

}  // namespace
}  // namespace game
