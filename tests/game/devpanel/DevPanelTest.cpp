/*
 * Drives the developer panel as a user would, by holding, tapping, typing and choosing, and reads
 * the outcome back through PlayerPrefHelper. Paths name nodes below Canvas, and simulated time
 * advances only as far as a test asks the harness. Dropdown options count from 0 while chapters,
 * stages and proofs count from 1, so option 2 of the chapter list means chapter 3.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ProofController.h"
#include "game/devpanel/BCButton.h"
#include "tests/game/shell/GameFixture.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

class DevPanelTest : public test::GameFixture {
  protected:
    // Sets the dropdown's value directly instead of tapping its list open. A failed assertion here
    // leaves only this helper, and the test itself goes on.
    void choose(const std::string& dropdown, int option) {
        auto* d = component<engine::Dropdown>("Canvas/" + dropdown);
        ASSERT_NE(d, nullptr) << dropdown;
        d->setValue(option);
    }
    // A complete tap, unlike harness->press, which keeps the pointer down until release is called.
    void press(const std::string& button) { ASSERT_TRUE(harness->tap("Canvas/" + button)); }
    void typeInto(const std::string& field, const std::string& typed) {
        ASSERT_TRUE(harness->type("Canvas/" + field, typed));
    }
};

TEST_F(DevPanelTest, HoldingTheHiddenCornerOpensThePanelLettingGoEarlyDoesNot) {
    open("000_MainScene");
    const auto* fill = component<engine::Image>("Canvas/BCButton/Fill");
    ASSERT_TRUE(harness->press("Canvas/BCButton"));
    harness->seconds(1);
    // One second fills half the image, so a full hold takes about two; the tolerance allows for
    // time passing in whole frames.
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
    ASSERT_TRUE(harness->release("Canvas/BCButton"));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_TRUE(engine::Log::contains("OnPointerDown"));
    EXPECT_TRUE(engine::Log::contains("OnPointerUp"));
    // Enough time for a hold that had wrongly kept running to fire.
    harness->seconds(2);
    EXPECT_EQ(world->screenName(), "000_MainScene");

    ASSERT_TRUE(harness->press("Canvas/BCButton"));
    // The second hold starts from nothing: 1.9 s is still too short despite the earlier second,
    // and 2.1 s in all is enough.
    harness->seconds(1.9f);
    EXPECT_EQ(world->screenName(), "000_MainScene");
    harness->seconds(0.2f);
    EXPECT_EQ(world->screenName(), "_BS");
}

TEST_F(DevPanelTest, AFiredHoldStartsOverFromZero) {
    open("000_MainScene");
    auto* hidden = component<BCButton>("Canvas/BCButton");
    hidden->requiredHoldTime = 0.5f;
    // Without its listeners the button fires but does not leave the screen, so its state can still
    // be inspected.
    hidden->onLongClick.clear();
    ASSERT_TRUE(harness->press("Canvas/BCButton"));
    // The pointer is never released here, so the reset must come from the firing itself.
    harness->seconds(0.55f);
    EXPECT_FALSE(hidden->pointerDown);
    EXPECT_FLOAT_EQ(hidden->pointerDownTimer, 0);
    EXPECT_FLOAT_EQ(component<engine::Image>("Canvas/BCButton/Fill")->fillAmount(), 0);
}

TEST_F(DevPanelTest, NumberFieldsWriteWholeNumbersOnly) {
    open("_BS");
    typeInto("IF_Tickets", "7");
    press("BT_Tickets");
    EXPECT_EQ(P::GetTickets(), 7);
    EXPECT_TRUE(engine::Log::contains("目前票數：7"));
    typeInto("IF_Coins", "-15");
    press("BT_Coins");
    EXPECT_EQ(P::GetGameCoin(), -15);
    typeInto("IF_EXP", "30");
    press("BT_EXP");
    EXPECT_EQ(P::GetExp(), 30);

    // A rejected text must leave the 7 from before in place. The log is emptied each time so that
    // every rejection has to report itself.
    for (const char* typed : {"abc", "1.5", ""}) {
        auto* field = component<engine::TextInput>("Canvas/IF_Tickets");
        field->setText(typed);
        engine::Log::clear();
        press("BT_Tickets");
        EXPECT_EQ(P::GetTickets(), 7) << typed;
        EXPECT_TRUE(engine::Log::contains("不是整數")) << typed;
    }
}

TEST_F(DevPanelTest, ChapterStateOneForChapterThreeWritesTwelveStages) {
    open("_BS");
    // Option 2 is chapter 3 and state 1 opens it. The chapters before it become Complete, and 3
    // chapters of 4 stages make the twelve stages.
    choose("ChapterLockNum", 2);
    choose("ChapterLockStatus", 1);
    press("BT_Update_Lock");
    EXPECT_EQ(P::GetChapterStatus(3), ChapterStatus::Done);
    EXPECT_EQ(P::GetChapterStatus(2), ChapterStatus::Complete);
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Complete);
    for (int chapter = 1; chapter <= 3; ++chapter) {
        for (int stage = 1; stage <= 4; ++stage) {
            EXPECT_EQ(P::GetStageStatus(chapter, stage),
                      stage == 4 ? StageStatus::Done : StageStatus::Playable);
        }
    }
}

TEST_F(DevPanelTest, ThePresetsWriteOnlyWhileTheirSwitchIsOn) {
    open("_BS");
    press("LevelLockTo");
    EXPECT_TRUE(component<engine::Toggle>("Canvas/LevelLockTo")->isOn());
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Done);
    EXPECT_EQ(P::GetChapterStatus(2), ChapterStatus::Playing);
    // The store is emptied so that anything written by switching off would show against the
    // defaults.
    store->eraseAll();
    press("LevelLockTo");  // switched off: nothing is written
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Lock);

    press("LevelLockTo_CH2");
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Complete);
    EXPECT_EQ(P::GetChapterStatus(2), ChapterStatus::Done);
    // Three presses give two lines, one for each switch turned on.
    EXPECT_EQ(engine::Log::count("No Level Lock"), 2u);
}

TEST_F(DevPanelTest, ProofAndCardListsFollowTheChosenChapterAndType) {
    open("_BS");
    for (int chapter = 1; chapter <= 4; ++chapter) {
        const auto* proofs = component<engine::Dropdown>("Canvas/Proof_" + std::to_string(chapter));
        ASSERT_NE(proofs, nullptr);
        EXPECT_EQ(proofs->options().size(), ProofController::CaseFor(chapter).size());
    }
    EXPECT_TRUE(active("Canvas/CardChild_1"));
    EXPECT_FALSE(active("Canvas/CardChild_3"));
    // Type option 2 brings up CardChild_3, and chapter option 1 below brings up Proof_2.
    choose("CardType", 2);
    EXPECT_FALSE(active("Canvas/CardChild_1"));
    EXPECT_TRUE(active("Canvas/CardChild_3"));
    choose("Chapter", 1);
    EXPECT_TRUE(active("Canvas/Proof_2"));
    EXPECT_FALSE(active("Canvas/Proof_1"));

    // Option 4 is the fifth proof, hence GetProofStatus(2, 5).
    choose("Proof_2", 4);
    choose("Proof_Status", 3);
    press("BT_Update_Proof");
    EXPECT_EQ(P::GetProofStatus(2, 5), ProofStatus::Correct);
    choose("Proof_Status", 1);
    press("BT_Update_Proof");
    // Notes are filed under the ProofID, not under the position in the list.
    EXPECT_EQ(P::GetNote(2, ProofController::CaseFor(2)[4].ProofID), NoteStatus::Failure);

    // Card ids count from 0 like the options, so option 3 is card 3 without a shift.
    choose("CardChild_3", 3);
    choose("GetStatus", 0);
    press("BT_Update");
    EXPECT_EQ(P::GetSpecialStatus(3), IllustrationItemStatus::Unlock);
}

TEST_F(DevPanelTest, ResetGivesAFreshInstallationAndBackLeadsToTheMainScreen) {
    P::SetTickets(9);
    P::SetChapterStatus(2, ChapterStatus::Complete);
    open("_BS");
    press("GameReset");
    // Two is the starting value for tickets, so the reset does not mean zero.
    EXPECT_EQ(P::GetTickets(), 2);
    EXPECT_EQ(P::GetChapterStatus(2), ChapterStatus::Lock);
    ASSERT_TRUE(harness->tap("Canvas/TopBar/BackButton"));
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "000_MainScene");
}

}  // namespace
}  // namespace game
