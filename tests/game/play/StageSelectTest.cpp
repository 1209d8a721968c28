/*
 * Plays the stage-select screen by taps and back keys, and checks what it shows, what it stores
 * and which screen comes next. Most tests write chapter, stage and ticket values first and open
 * the screen afterwards, because it builds its tiles from them when it opens. From there the usual
 * path is a stage's start page, then Play, which either spends tickets and changes the screen or
 * raises the ticket popup. The start page and the popup are held as first and second thing to
 * close, and the back key takes them away in the reverse order.
 */
#include <gtest/gtest.h>

#include <map>

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "game/data/DirectKeys.h"
#include "game/data/StageVisitComponent.h"
#include "tests/game/play/StageSelectFixture.h"

namespace game {
namespace {

using CS = ChapterStatus;
using SS = StageStatus;

// Adds nothing of its own; the node paths, the store and helpers such as showStartPage come from
// the base fixture.
class StageSelectTest : public test::StageSelectFixture {};

// Starts from an untouched store and enters through the main screen's start button, so the first
// statuses and the two tickets are the game's own and not set by the test.
TEST_F(StageSelectTest, AFreshInstallationOpensOnlyStageOneOneForOneOfTwoTickets) {
    open("000_MainScene");
    ASSERT_TRUE(harness->tap("Canvas/Button_Start"));
    harness->frames(1);
    ASSERT_EQ(world->screenName(), "000_LevelScene");

    EXPECT_EQ(P::GetChapterStatus(1), CS::Playing);
    EXPECT_EQ(P::GetStageStatus(1, 1), SS::Playable);
    EXPECT_EQ(text(kTickets), "2");
    EXPECT_TRUE(interactable(tile(1, 1)));
    EXPECT_FALSE(active(tile(1, 1) + "/Lock"));
    // 99 is the tile of the chapter's evidence book, which is locked along with the later stages.
    for (int stage : {2, 3, 4, 99}) {
        EXPECT_FALSE(interactable(tile(1, stage))) << stage;
        EXPECT_TRUE(active(tile(1, stage) + "/Lock")) << stage;
    }
    for (int chapter = 2; chapter <= 4; ++chapter) {
        EXPECT_FALSE(interactable(header(chapter))) << chapter;
        EXPECT_TRUE(active(header(chapter) + "/LockPanel")) << chapter;
        EXPECT_EQ(P::GetStageStatus(chapter, 1), SS::Lock) << chapter;
    }
    // Chapter 1 was opened by this very visit; its header keeps its laid-out look.
    EXPECT_TRUE(interactable(header(1)));
    EXPECT_FALSE(active(header(1) + "/LockPanel"));

    showStartPage(1, 1);
    EXPECT_EQ(text(kPrice), "-1");
    ASSERT_TRUE(harness->tap(kPlay));
    // The tap only asks for the next screen; the change has happened once a frame has run.
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "stage1-1");
    EXPECT_EQ(P::GetTickets(), 1);
    EXPECT_EQ(P::GetStageStatus(1, 1), SS::Reading);
    // Reads the raw key with -1 as default, so a value that was never written cannot pass for a
    // stage number.
    EXPECT_EQ(store->getInt("STAGEID1", -1), 1);
    EXPECT_EQ(P::GetFirstClickPlay(1, 1), 1);
    EXPECT_EQ(progressionStarts(), std::vector<std::string>{"Level_1_1"});
    // A lower bound for the click sound, while the chapter animation's sound must be heard exactly
    // once.
    EXPECT_GE(played("Audio/GUI_Select_29"), 3u);
    EXPECT_EQ(played("Audio/ChapterAnim"), 1u);
}

// One row of the price table. The price is the label's text with its minus sign, and ticketsAfter
// counts from the two tickets of a fresh store.
struct PriceCase {
    const char* what;
    int stage;
    SS status;
    const char* price;
    int ticketsAfter;
};

TEST_F(StageSelectTest, ThePriceFollowsTheStageStatus) {
    // Only Playable or Done on an ordinary stage costs a ticket: 2 - 1 leaves 1. Stage 4, the
    // presentation, is free in both states, and so is a stage already in Reading, which leaves 2.
    const PriceCase cases[] = {
        {"continuing a stage in progress is free", 2, SS::Reading, "-0", 2},
        {"a playable stage costs one", 2, SS::Playable, "-1", 1},
        {"replaying a finished stage costs one again", 3, SS::Done, "-1", 1},
        {"the presentation is free", 4, SS::Playable, "-0", 2},
        {"a finished presentation is free to replay", 4, SS::Done, "-0", 2},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings back the two starting tickets and drops the statuses of the previous row. Without
        // it the second paid row would end at 0 instead of 1.
        store->eraseAll();
        P::SetChapterStatus(1, CS::Playing);
        P::SetStageStatus(1, c.stage, c.status);
        openLevelScene();
        showStartPage(1, c.stage);
        EXPECT_EQ(text(kPrice), c.price);
        ASSERT_TRUE(harness->tap(kPlay));
        harness->frames(1);
        EXPECT_EQ(world->screenName(), "stage1-" + std::to_string(c.stage));
        EXPECT_EQ(P::GetTickets(), c.ticketsAfter);
        // Holds for finished stages too: starting one again puts it back in progress, which is the
        // state that can be continued for free.
        EXPECT_EQ(P::GetStageStatus(1, c.stage), SS::Reading);
    }
}

// Visits the same stage twice, once with a single ticket and once with none. The first visit
// spends the ticket and starts; the second must be refused with nothing changed.
TEST_F(StageSelectTest, PlayIsDecidedByTheCountWhenItIsBound) {
    P::SetChapterStatus(1, CS::Playing);
    P::SetTickets(1);
    openLevelScene();
    showStartPage(1, 1);
    ASSERT_TRUE(harness->tap(kPlay));
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "stage1-1");
    EXPECT_EQ(P::GetTickets(), 0);

    // The first start left the stage in Reading, which is free to continue. Setting it to Done
    // makes it cost a ticket again, so the empty purse matters.
    P::SetStageStatus(1, 1, SS::Done);
    openLevelScene();
    showStartPage(1, 1);
    ASSERT_TRUE(harness->tap(kPlay));
    harness->seconds(0.5f);
    // A refusal keeps the screen, the count and the status, and shows the popup instead. A status
    // of Reading here would give the stage away for free next time.
    EXPECT_EQ(world->screenName(), "000_LevelScene");
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(P::GetTickets(), 0);
    EXPECT_EQ(P::GetStageStatus(1, 1), SS::Done);
    ASSERT_NE(level(), nullptr);
    // The popup is registered as the second thing to close, so the back key removes it before the
    // start page beneath it.
    EXPECT_EQ(level()->CloseOBJ_Second.get(), node(kPopup));
}

TEST_F(StageSelectTest, StartPageShowsTheStageAndPlacesItsButtons) {
    P::SetChapterStatus(2, CS::Playing);
    P::SetStageStatus(2, 3, SS::Playable);
    P::SetStageStatus(2, 4, SS::Playable);
    openLevelScene();
    showStartPage(2, 3);
    // The stage table is flat, with four stages to a chapter and counting from 0: stage 2-3 is (2
    // - 1) * 4 + 3 - 1 = 6. The presentation of the same chapter is therefore entry 7.
    const auto& stage = LevelController::StageInfoArray()[6];
    EXPECT_EQ(text("Canvas/Panel_StartStage/Content/Card/TitlePlate/Name"),
              LevelController::ChapterArray()[1].chapterName);
    EXPECT_EQ(text("Canvas/Panel_StartStage/Content/Card/Intro"), stage.stageIntro);
    EXPECT_EQ(text("Canvas/Panel_StartStage/Content/Card/NumberPlate/Number"), "3");
    EXPECT_EQ(
        component<engine::Image>("Canvas/Panel_StartStage/Content/Card/TitlePlate")->picture(),
        "Chapter/chapter_title_2");
    EXPECT_EQ(
        component<engine::Image>("Canvas/Panel_StartStage/Content/Card/NumberPlate")->picture(),
        "Chapter/stage_num_2");
    EXPECT_FALSE(active("Canvas/Panel_StartStage/Content/Card/Presentation"));
    // Play stands off centre while the note button shares the row. For the presentation the note
    // button is hidden and Play moves to 0.
    EXPECT_FLOAT_EQ(localX(kPlay), 112);
    EXPECT_TRUE(active(kNote));
    EXPECT_FALSE(interactable(kNote));
    // The pages have traded places: the start page rests at 0 and the list has slid out to the
    // left.
    EXPECT_FLOAT_EQ(localX(kStartContent), 0);
    EXPECT_FLOAT_EQ(localX("Canvas/Page1"), -1600);

    ASSERT_TRUE(harness->tap(kBackButton));
    // Waits for the list to slide back, since its tiles have to be in reach for the next tap.
    harness->seconds(1);
    ASSERT_TRUE(harness->tap(tile(2, 4)));
    harness->seconds(1);
    // The presentation has no number, so the text left by stage 3 must be cleared as well as the
    // presentation mark shown.
    EXPECT_EQ(text("Canvas/Panel_StartStage/Content/Card/NumberPlate/Number"), "");
    EXPECT_TRUE(active("Canvas/Panel_StartStage/Content/Card/Presentation"));
    EXPECT_FLOAT_EQ(localX(kPlay), 0);
    EXPECT_FALSE(active(kNote));
    EXPECT_EQ(text("Canvas/Panel_StartStage/Content/Card/Intro"),
              LevelController::StageInfoArray()[7].stageIntro);

    // Back to a stage of the investigation: the presentation's layout is undone.
    ASSERT_TRUE(harness->tap(kBackButton));
    harness->seconds(1);
    ASSERT_TRUE(harness->tap(tile(2, 3)));
    harness->seconds(1);
    EXPECT_EQ(text("Canvas/Panel_StartStage/Content/Card/NumberPlate/Number"), "3");
    EXPECT_FALSE(active("Canvas/Panel_StartStage/Content/Card/Presentation"));
    EXPECT_FLOAT_EQ(localX(kPlay), 112);
    EXPECT_TRUE(active(kNote));
    EXPECT_FALSE(interactable(kNote));
}

TEST_F(StageSelectTest, BackKeyClosesThePopupThenTheStartPageThenLeaves) {
    P::SetChapterStatus(1, CS::Playing);
    // Without tickets Play raises the popup, which gives the back key three layers to undo.
    P::SetTickets(0);
    openLevelScene();
    showStartPage(1, 1);
    ASSERT_TRUE(harness->tap(kPlay));
    harness->seconds(0.5f);
    ASSERT_TRUE(popupShown());

    harness->back();
    EXPECT_FALSE(active(kPopup));
    // The first press takes the popup alone. The second of waiting that follows would reveal a
    // start page that had begun to slide away too.
    EXPECT_TRUE(level()->isPage2);
    harness->seconds(1);
    EXPECT_FLOAT_EQ(localX(kStartContent), 0);

    harness->back();
    harness->seconds(1);
    EXPECT_FALSE(level()->isPage2);
    // The start page leaves to the right and the list returns to 0, still on the same screen; only
    // a press with nothing left to close goes to the main screen.
    EXPECT_FLOAT_EQ(localX(kStartContent), 1800);
    EXPECT_FLOAT_EQ(localX("Canvas/Page1"), 0);
    EXPECT_EQ(world->screenName(), "000_LevelScene");

    harness->back();
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "000_MainScene");
}

// The back button slides the start page out but neither hides it nor takes it off the close stack.
// The next back key is therefore spent on hiding it, and it takes a second press to leave the
// screen.
TEST_F(StageSelectTest, AfterTheBackButtonTheStartPageStaysOnTheCloseStack) {
    P::SetChapterStatus(1, CS::Playing);
    openLevelScene();
    showStartPage(1, 1);
    ASSERT_TRUE(harness->tap(kBackButton));
    harness->seconds(1);
    EXPECT_FLOAT_EQ(localX("Canvas/Page1"), 0);
    EXPECT_TRUE(active(kStartPage));

    harness->back();
    EXPECT_FALSE(active(kStartPage));
    EXPECT_EQ(world->screenName(), "000_LevelScene");
    harness->back();
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "000_MainScene");
}

TEST_F(StageSelectTest, TheListAloneLeavesByBackKeyAndBackButton) {
    openLevelScene();
    harness->back();
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "000_MainScene");
    // The back key has already left the screen, so it is opened again to try the button from the
    // same state.
    openLevelScene();
    ASSERT_TRUE(harness->tap(kBackButton));
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "000_MainScene");
}

TEST_F(StageSelectTest, TheRedMarkerSitsOnTheStageLastStartedInItsChapter) {
    P::SetChapterStatus(1, CS::Playing);
    P::SetChapterStatus(2, CS::Playing);
    P::SetStageStatus(1, 1, SS::Done);
    P::SetStageStatus(1, 2, SS::Done);
    // Stage 2 is recorded as last started in chapter 1 and nothing is recorded for chapter 2. The
    // marker must follow that record and not the status, as stage 1 is Done just like stage 2.
    P::SetNowStageID(1, 2);
    openLevelScene();
    for (int stage = 1; stage <= 4; ++stage) {
        EXPECT_EQ(active(tile(1, stage) + "/Red"), stage == 2) << stage;
        EXPECT_FALSE(active(tile(2, stage) + "/Red")) << stage;
    }
}

// Carries a node's own rectangle into world space and returns the box around it, so nodes under
// different parents can be compared whatever their positions and scales.
engine::Rect worldRect(const engine::Node& node) {
    return node.localToWorld().bounds(node.localRect());
}

// The marks sit inside their tiles, below the header of the unfolded chapter, which is drawn
// over the drawer's top.
TEST_F(StageSelectTest, TheMarkersShowInFullBelowTheChapterHeader) {
    // The note tips are shown only in a chapter whose status is Done, so the markers measured
    // below depend on this line.
    P::SetChapterStatus(1, CS::Done);
    for (int stage = 1; stage <= 4; ++stage) {
        P::SetStageStatus(1, stage, SS::Done);
        // Note tips are indexed from 0 while stages count from 1, so stage 3 uses index 2.
        P::SetNoteTip(stage - 1, 1);
    }
    P::SetNowStageID(1, 2);
    openLevelScene();
    unfold(1);
    // The drawer must have finished unfolding, or the rectangles would be measured while it is
    // still moving.
    harness->seconds(0.5f);
    // The local variable hides the fixture's helper of the same name, so the call has to be
    // qualified.
    const engine::Rect header = worldRect(*node(test::StageSelectFixture::header(1)));
    for (const auto& [stage, mark] :
         {std::pair{2, "/Red"}, std::pair{1, "/NoteTip"}, std::pair{3, "/NoteTip"}}) {
        SCOPED_TRACE(tile(1, stage) + mark);
        ASSERT_TRUE(active(tile(1, stage) + mark));
        const engine::Rect box = worldRect(*node(tile(1, stage)));
        const engine::Rect marker = worldRect(*node(tile(1, stage) + mark));
        // y grows upward, so y + height is the marker's top edge and header.y the header's bottom.
        // With a header at 300, a marker at 250 that is 40 high ends at 290 and passes.
        EXPECT_LE(marker.y + marker.height, header.y) << "under the header";
        EXPECT_LE(marker.y + marker.height, box.y + box.height) << "above its tile";
        EXPECT_GE(marker.x, box.x);
        EXPECT_LE(marker.x + marker.width, box.x + box.width);
    }
}

// What is locked answers a tap: the refusal sound and a small shake that comes back to rest.
TEST_F(StageSelectTest, TappingWhatIsLockedAnswersWithASoundAndAShake) {
    P::SetChapterStatus(1, CS::Playing);
    openLevelScene();
    unfold(1);
    harness->seconds(0.5f);
    struct Case {
        const char* what;
        std::string path;
    };
    const std::vector<Case> cases{{"a locked stage", tile(1, 2)},
                                  {"a locked evidence book", tile(1, 99)},
                                  {"a locked case", header(2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A locked node is not interactable, yet the tap below must still succeed, as it is the
        // tap that sets off the refusal.
        ASSERT_FALSE(interactable(c.path));
        // The resting place differs from node to node, so it is read beforehand and compared again
        // when the shake is over.
        const float rest = localX(c.path);
        markSounds();
        ASSERT_TRUE(harness->tap(c.path));
        // A tenth of a second falls within the shake; the further half second lets it run out.
        harness->seconds(0.1f);
        EXPECT_NE(localX(c.path), rest) << "it shakes";
        harness->seconds(0.5f);
        EXPECT_FLOAT_EQ(localX(c.path), rest);
        // Compares the whole list of clips, so a click sound beside the refusal, or a refusal
        // played twice, would fail.
        EXPECT_EQ(clips(), std::vector<std::string>{"Audio/gameCancelTool"});
    }
    markSounds();
    // Stage 1 is the one open tile of this chapter, and serves as the opposite case: it opens its
    // page without the refusal sound.
    ASSERT_TRUE(harness->tap(tile(1, 1)));
    harness->seconds(1);
    ASSERT_TRUE(active(kStartContent));
    EXPECT_EQ(played("Audio/gameCancelTool"), 0u) << "an open stage just opens";

    // The recap is not there yet: "筆記" is drawn disabled beside a Play drawn as it is, and
    // answers a tap the same way.
    std::map<std::string, engine::Color> drawn;
    // Gathers the colours really drawn, keyed by picture. When a picture is drawn several times
    // the last command wins.
    for (const engine::DrawCommand& c : engine::DrawListBuilder().build(*world))
        drawn[c.image.picture] = c.image.color;
    // The disabled look is a darker button and a fainter icon, while Play keeps full red.
    // Comparing with 0.9 leaves the exact shade free to change.
    EXPECT_LT(drawn["UI/button_secondary_small"].r, 0.9f);
    EXPECT_LT(drawn["UI/icon_note"].a, 0.9f);
    EXPECT_FLOAT_EQ(drawn["UI/button_primary"].r, 1);
    markSounds();
    ASSERT_TRUE(harness->tap(kNote));
    EXPECT_EQ(clips(), std::vector<std::string>{"Audio/gameCancelTool"});
}

// Of the four rows only a Done chapter with a tip of 1 shows the mark. Playing and Complete hide
// it even with the tip set, and Done hides it when the tip is 0.
TEST_F(StageSelectTest, TheNoteTipShowsOnlyInAPlayedThroughChapterOnWrongNotes) {
    struct Case {
        CS chapter;
        int tip;
        bool shown;
    };
    for (const Case& c : {Case{CS::Done, 1, true}, Case{CS::Playing, 1, false},
                          Case{CS::Complete, 1, false}, Case{CS::Done, 0, false}}) {
        store->eraseAll();
        P::SetChapterStatus(1, c.chapter);
        P::SetStageStatus(1, 2, SS::Done);
        // Index 1 means stage 2. Stage 3 has no tip and is checked as well, which would catch a
        // mark placed one tile too far.
        P::SetNoteTip(1, c.tip);
        openLevelScene();
        EXPECT_EQ(active(tile(1, 2) + "/NoteTip"), c.shown)
            << "chapter " << static_cast<int>(c.chapter) << " tip " << c.tip;
        EXPECT_FALSE(active(tile(1, 3) + "/NoteTip"));
    }
}

TEST_F(StageSelectTest, TheEvidenceBookOpensOnceThePresentationWasPlayed) {
    struct Case {
        CS chapter;
        bool open;
    };
    for (const Case& c :
         {Case{CS::Playing, false}, Case{CS::Done, true}, Case{CS::Complete, true}}) {
        store->eraseAll();
        P::SetChapterStatus(2, c.chapter);
        openLevelScene();
        const std::string book = tile(2, 99);
        EXPECT_EQ(interactable(book), c.open) << static_cast<int>(c.chapter);
        // For a Complete chapter only the tile's interactable state is checked, not its lock
        // picture.
        if (c.chapter != CS::Complete) {
            EXPECT_EQ(active(book + "/Lock"), !c.open) << static_cast<int>(c.chapter);
        }
    }
    engine::Log::clear();
    // The screen of the last row is still open, with chapter 2 Complete, so its book can be tapped
    // once the drawer is unfolded.
    unfold(2);
    markSounds();
    ASSERT_TRUE(harness->tap(tile(2, 99)));
    EXPECT_EQ(played("Audio/GUI_Select_29"), 1u);
    EXPECT_TRUE(active("Canvas/EvidenceBook/ProofCanvas"));
}

TEST_F(StageSelectTest, AFirstStartIsReportedOnceHoweverOftenTheStageIsStarted) {
    P::SetChapterStatus(3, CS::Playing);
    P::SetStageStatus(3, 2, SS::Playable);
    // The first start costs one of the two tickets and turns the stage from Playable into Reading.
    // The next two visits find it in Reading, so they cost nothing and must add no further report.
    for (int visit = 0; visit < 3; ++visit) {
        openLevelScene();
        showStartPage(3, 2);
        ASSERT_TRUE(harness->tap(kPlay));
        harness->frames(1);
        ASSERT_EQ(world->screenName(), "stage3-2");
    }
    EXPECT_EQ(progressionStarts(), std::vector<std::string>{"Level_3_2"});
    EXPECT_EQ(P::GetTickets(), 1);  // paid once, then continued for free
    EXPECT_EQ(P::GetNowStageID(3), 2);
}

TEST_F(StageSelectTest, AWatchedVideoGrantsATicketAndRebindsPlay) {
    P::SetChapterStatus(1, CS::Playing);
    P::SetTickets(0);
    openLevelScene();
    showStartPage(1, 1);
    ASSERT_TRUE(harness->tap(kPlay));
    harness->seconds(2);  // the house advert loads in 1.5 s
    ASSERT_TRUE(popupShown());
    const std::string freeTicket = std::string(kPopup) + "/Card/FreeCoin";
    // The free ticket can be tapped only once the advert has loaded, so this would fail without
    // the wait above.
    ASSERT_TRUE(interactable(freeTicket));
    EXPECT_TRUE(engine::Log::contains("獎勵廣告讀取成功"));

    ASSERT_TRUE(harness->tap(freeTicket));
    harness->seconds(8);  // the video plays for 6 s
    EXPECT_EQ(P::GetTickets(), 1);
    EXPECT_EQ(text(kTickets), "1");
    // The popup goes by itself when the ticket is granted, and its place on the close stack is
    // emptied. The start page keeps its own place, so the back key would close that next.
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(level()->CloseOBJ_Second);
    EXPECT_EQ(level()->CloseOBJ_First.get(), node(kStartPage));

    // The screen is not opened again in between. Play was bound to the popup while the count was
    // 0, so it can start the stage now only if the grant has bound it anew.
    ASSERT_TRUE(harness->tap(kPlay));
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "stage1-1");
    EXPECT_EQ(P::GetTickets(), 0);
}

// Stands in for the in-stage controller, which keeps its object from the first stage screen on.
class InStageController : public StageVisitComponent {
    ENGINE_COMPONENT(InStageController)
};
// The static is built on the first call and returned by reference afterwards, so the component has
// a single type object for the whole run.
const engine::ComponentType& InStageController::Type() {
    static const engine::ComponentType type =
        engine::describe<InStageController>("StageSelectTestInStageController");
    return type;
}

TEST_F(StageSelectTest, TheControllersLeftFromAStageAreDestroyed) {
    open("stage1-1");
    engine::Node* dialogue = world->createNode("Dialogue Manager");
    dialogue->addComponent<dialogue::DialogueController>();
    // Made persistent so that the node outlives an ordinary change of screen. Otherwise its
    // disappearance would not show that the stage-select screen removed it.
    world->makePersistent(dialogue);
    engine::Node* inStage = world->createNode("Game Controller");
    inStage->addComponent<InStageController>();
    world->makePersistent(inStage);
    // Handles turn false when their node is destroyed, so they can be tested after the change of
    // screen, where the raw pointers would dangle.
    const engine::Handle<engine::Node> keptDialogue(dialogue), keptInStage(inStage);

    openLevelScene();
    EXPECT_FALSE(keptDialogue);
    EXPECT_FALSE(keptInStage);
}

TEST_F(StageSelectTest, AnArmedRatingPromptShowsWhenTheScreenOpens) {
    // Armed before the screen opens, because the prompt is raised by the opening itself.
    DirectKeys::SetAskStoreRequest(RateRequestStatus::Show);
    openLevelScene();
    // Time for the prompt to reach full alpha, which is compared with 1 below.
    harness->seconds(0.6f);
    const auto* prompt = component<engine::CanvasGroup>("Canvas/RatePrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_FLOAT_EQ(prompt->alpha(), 1);
    // The prompt must also catch the taps, or they would reach the tiles lying under it.
    EXPECT_TRUE(prompt->blocksRaycasts());
}

}  // namespace
}  // namespace game
