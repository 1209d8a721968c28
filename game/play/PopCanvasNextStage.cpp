// The second half of the stage screen's popup layer: the next-stage and chapter-end panels
// shown after the reward, the free ticket when tickets are short, and the transition curtain.
#include "dialogue/DialogueTrigger.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CaseCatalogue.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ScreenNames.h"
#include "game/economy/NeedTickets.h"
#include "game/play/PopCanvasController.h"
#include "game/play/SaveButton.h"
#include "game/play/transcript/TranscriptRecorder.h"
#include "game/shell/AdwaveInit.h"
#include "game/shell/RateRequestController.h"
#include "game/shell/SoundManager.h"
#include "services/ServiceHub.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

// The chapter-end panel shows the last number plate whatever the chapter.
constexpr int kChapterEndPlate = 3;

// An index outside the list leaves the picture as it was and logs a warning naming the list, so a
// short list in the screen's data costs a picture and not the panel.
void showPicture(const engine::Handle<engine::Image>& image, const std::vector<std::string>& pics,
                 int index, const char* what) {
    if (!image)
        return;
    if (index < 0 || index >= static_cast<int>(pics.size())) {
        engine::Log::warning(std::string("PopCanvasController: ") + what + " 沒有第 " +
                             std::to_string(index) + " 張圖");
        return;
    }
    image->setPicture(pics[static_cast<std::size_t>(index)]);
}

// SaveGame only queues the save, without a choice text. The slot is written a frame later, or
// while the screen unloads, so a caller may load another screen right after this.
void saveStage() {
    if (TranscriptRecorder* transcript = TranscriptRecorder::instance.get())
        transcript->stageFinished();
    if (SaveButton* save = SaveButton::instance.get())
        save->SaveGame();
    else
        engine::Log::error("PopCanvasController: 畫面上沒有存檔元件，對話狀態沒有存下");
}

// Null outside the table. This is how callers learn that StageArrayID + 1 has run past the last
// stage.
const StageInfo* rowAt(int index) {
    const auto& rows = CaseCatalogue::StageInfoArray();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

}  // namespace

void PopCanvasController::saveStageState() {
    saveStage();
}

// Fills what both panels share, then lets the current row decide which one opens. Without a row
// for StageArrayID nothing changes.
void PopCanvasController::NextLevelInit() {
    const StageInfo* row = rowAt(StageArrayID);
    if (!row)
        return;
    const auto& chapters = CaseCatalogue::ChapterArray();
    if (chapter >= 1 && chapter <= static_cast<int>(chapters.size()))
        engine::setText(Text_ChapterName,
                        chapters[static_cast<std::size_t>(chapter - 1)].chapterName);
    showPicture(Image_ChapterTitlePic, ChapterTitlePics, chapter - 1, "ChapterTitlePics");
    if (row->isChapterEnd)
        initChapterEnd();
    else
        initNextStory();
}

// Dereferences the row without a test, so it may be called only once NextLevelInit has found it.
void PopCanvasController::initChapterEnd() {
    const StageInfo& row = *rowAt(StageArrayID);
    showPicture(stageNumBG, stageNumBGPic, kChapterEndPlate, "stageNumBGPic");
    if (Panel_ReadingNext)
        Panel_ReadingNext->setActive(false);
    // Replaces the name NextLevelInit has just taken from the chapter table with the one in the
    // stage's own row.
    engine::setText(Text_ChapterName, row.chapterName);
    if (Panel_ChapterEnd)
        Panel_ChapterEnd->setActive(true);
    const engine::Handle<PopCanvasController> self(this);
    if (Button_ChapterEnd) {
        // Replacing, not adding, keeps one action on the button however often the panel is set up.
        Button_ChapterEnd->replaceClickActions([self] {
            if (self)
                self->endChapter();
        });
    }
    if (Button_Tool) {
        Button_Tool->setInteractable(false);
        Button_Tool->node()->setActive(false);
    }
}

// The save is still pending when the screen load is requested; SaveButton carries it out on the
// unloading signal. The rating request is set to Show at each chapter end until its status is
// Done.
void PopCanvasController::endChapter() {
    saveStage();
    DoneStage(chapter, stage);
    world()->loadScreen(ScreenNames::kLevelScene);
    if (RateRequestController::LoadAskStoreRequest() != static_cast<int>(RateRequestStatus::Done))
        RateRequestController::SaveAskStoreRequest(RateRequestStatus::Show);
}

// The next stage is the following row of the table, and its number is counted within the chapter:
// from stage 2, a next row costing 3 tickets shows "3" and "-3".
void PopCanvasController::initNextStory() {
    const StageInfo* next = rowAt(StageArrayID + 1);
    if (!next) {
        engine::Log::error("PopCanvasController: 關卡表沒有下一關");
        return;
    }
    showPicture(stageNumBG, stageNumBGPic, chapter - 1, "stageNumBGPic");
    engine::setText(Text_StageNum, std::to_string(stage + 1));
    engine::setText(Text_StageIntro, next->stageIntro);
    engine::setText(Text_Tickets, "-" + std::to_string(next->Tickets));
    if (Panel_ReadingNext)
        Panel_ReadingNext->setActive(true);
    const engine::Handle<PopCanvasController> self(this);
    if (Button_Tool) {
        Button_Tool->setInteractable(true);
        Button_Tool->node()->setActive(true);
        Button_Tool->replaceClickActions([self] {
            if (self)
                self->backToStageSelect();
        });
    }
    bindStartForTickets(true);
}

// Decided now, by the tickets held at this moment.
void PopCanvasController::bindStartForTickets(bool registerPopup) {
    const StageInfo* next = rowAt(StageArrayID + 1);
    if (!Button_Start || !next)
        return;
    Button_Start->setInteractable(true);
    const engine::Handle<PopCanvasController> self(this);
    if (mTickets < next->Tickets) {
        Button_Start->replaceClickActions([self, registerPopup] {
            if (self)
                self->showNotEnoughTickets(registerPopup);
        });
        return;
    }
    Button_Start->replaceClickActions([self] {
        if (self)
            self->startNextStage();
    });
}

// With registerPopup the popup takes the first place in the close stack, so the back key closes
// it. The binding made after a rewarded video passes false and leaves the stack alone.
void PopCanvasController::showNotEnoughTickets(bool registerPopup) {
    NeedTickets* popup = NeedTickets::needTicketsPanel.get();
    if (!popup) {
        engine::Log::error("PopCanvasController: 沒有票券不足的彈窗可以顯示");
        return;
    }
    // Panel_TNE is filled on first use; the reward handler later compares it with CloseOBJ_First
    // to tell whether the popup holds the stack.
    if (!Panel_TNE)
        Panel_TNE = popup->node();
    popup->NeedTicketsPop();
    if (registerPopup)
        CloseOBJ_First = Panel_TNE;
}

// Back to the stage select opens the next stage when it is still locked. A replay must not
// take back what the player already has: a next stage paid for and under way (Reading) or
// finished (Done) keeps its status, or its ticket would be charged again.
void PopCanvasController::backToStageSelect() {
    DoneStage(chapter, stage);
    if (P::GetStageStatus(chapter, stage + 1) == StageStatus::Lock)
        P::SetStageStatus(chapter, stage + 1, StageStatus::Playable);
    saveStage();
    P::SetGameTiming(GameTiming::None);
    world()->loadScreen(ScreenNames::kLevelScene);
}

// Bound only when a next row exists and mTickets covers its price, which is why the row is
// dereferenced untested and the difference can't fall below zero: 5 held and a price of 2 store 3.
void PopCanvasController::startNextStage() {
    const StageInfo& next = *rowAt(StageArrayID + 1);
    useStartTrigger();
    saveStage();
    P::SetTickets(mTickets - next.Tickets);
    P::SetStageStatus(chapter, stage + 1, StageStatus::Reading);
    P::SetNowStageID(chapter, stage + 1);
    reportFirstStart(stage + 1);
    DoneStage(chapter, stage);
}

// After a rewarded video the stage is left the same way, with its state saved too: without
// the save, the conversation state of the finished stage would be lost. The stage-select
// marker is left where it was.
void PopCanvasController::startNextStageAfterVideo() {
    const StageInfo& next = *rowAt(StageArrayID + 1);
    useStartTrigger();
    saveStage();
    // Reads the stored count again instead of using mTickets, so the price comes off whatever is
    // held at the click.
    P::SetTickets(P::GetTickets() - next.Tickets);
    P::SetStageStatus(chapter, stage + 1, StageStatus::Reading);
    reportFirstStart(stage + 1);
    DoneStage(chapter, stage);
}

void PopCanvasController::useStartTrigger() {
    auto* trigger =
        Button_Start ? Button_Start->node()->getComponent<dialogue::DialogueTrigger>() : nullptr;
    if (!trigger) {
        engine::Log::error("PopCanvasController: 開始按鈕上沒有對話觸發器，無法前往下一關");
        return;
    }
    trigger->use();
}

// Reports a stage's start once per player data: the stored flag for this chapter and stage is
// tested first and set after the event, so replays send nothing.
void PopCanvasController::reportFirstStart(int nextStage) {
    if (P::GetFirstClickPlay(chapter, nextStage) != 0)
        return;
    services::analytics().progressionEvent(services::ProgressionStatus::Start, NextLevelString);
    P::SetFirstClickPlay(chapter, nextStage, 1);
}

// Does nothing while no rewarded ad is ready, so a tap on the free ticket then has no effect.
void PopCanvasController::OnGetOneFreeTicket() {
    const AdwaveInit* ads = AdwaveInit::instance.get();
    if (ads && ads->IsRewardedAdReady())
        Play_RewardedVideo();
}

void PopCanvasController::Play_RewardedVideo() {
    if (AdwaveInit* ads = AdwaveInit::instance.get())
        ads->ShowRewardedAd();
}

void PopCanvasController::Instance_RewardedVideoLoaded() {
    engine::Log::debug("獎勵廣告讀取成功");
}

// The new ticket is added to the stored count, not to mTickets, which is then brought in line.
// With 1 stored and a price of 2, the count becomes 2 and the start button leads on; with a price
// of 3 it opens the popup again.
void PopCanvasController::Instance_RewardedVideoReceivedReward() {
    mTickets = P::GetTickets() + 1;
    P::SetTickets(mTickets);
    showTickets();
    const StageInfo* next = rowAt(StageArrayID + 1);
    // The ticket is already stored and shown by now, so it is kept even where there is no next
    // stage to start, as on a chapter end.
    if (!Button_Start || !next || rowAt(StageArrayID)->isChapterEnd)
        return;
    Button_Start->setInteractable(true);
    const engine::Handle<PopCanvasController> self(this);
    // The same test as in bindStartForTickets, bound here separately because enough tickets lead
    // to startNextStageAfterVideo and not to startNextStage.
    if (mTickets < next->Tickets) {
        Button_Start->replaceClickActions([self] {
            if (self)
                self->showNotEnoughTickets(false);
        });
        return;
    }
    if (NeedTickets* popup = NeedTickets::needTicketsPanel.get())
        popup->LaterClicked();
    // The popup is gone: the back key goes to the exit panel again.
    if (CloseOBJ_First && CloseOBJ_First == Panel_TNE)
        CloseOBJ_First.reset();
    Button_Start->replaceClickActions([self] {
        if (self)
            self->startNextStageAfterVideo();
    });
}

}  // namespace game
