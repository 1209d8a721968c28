/*
 * Runs the stage-select screen: a chapter list on one page and a start page that slides in for a
 * chosen stage. PlayThisStage stores the choice, fills the page and ends in
 * checkTicketEnoughOrNot, which binds Play either to LoadStage or to the popup for missing
 * tickets. A video reward raises the stored tickets and runs that check again for the open page.
 * CloseOBJ_First and CloseOBJ_Second form a small close stack, start page below popup, which the
 * back key and cleanCloseOBJ take from the top. Popup and ads are reached through their instances
 * and may be absent.
 */
#include "game/play/LevelController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CaseCatalogue.h"
#include "game/data/DirectKeys.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ScreenNames.h"
#include "game/data/StageNoteRecap.h"
#include "game/data/StageVisitComponent.h"
#include "game/economy/NeedTickets.h"
#include "game/shell/AdwaveInit.h"
#include "game/shell/RateRequestController.h"
#include "game/shell/SoundManager.h"
#include "services/ServiceHub.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

constexpr float kSlideSeconds = 0.7f;
// The incoming page starts this much after the outgoing one, so a full change takes 0.9 seconds.
constexpr float kSlideLag = 0.2f;
constexpr float kStartPageOut = 1800;
constexpr float kListOut = -1600;
// Play sits in the middle for a presentation, beside the notes button otherwise.
constexpr float kPlayAlone = 0;
constexpr float kPlayBesideNote = 112;

void setLocalX(engine::Node* node, float x) {
    if (!node)
        return;
    engine::Vec3 at = node->localPosition();
    at.x = x;
    node->setLocalPosition(at);
}

// Drops a slide still running the other way, so the newest slide is the one that ends last.
void slideX(engine::World& world, engine::Node* node, float x, float delay) {
    if (!node)
        return;
    engine::TweenSystem& tweens = engine::tweens(world);
    tweens.killTweensOf(node);
    tweens.moveLocalX(node, x, kSlideSeconds).ease(engine::Ease::InOutExpo).delay(delay);
}

// index counts from 0, while the log names the chapter from 1. An index outside the list leaves
// the picture already shown in place.
void showPicture(engine::Image& image, const std::vector<std::string>& pics, int index,
                 const char* what) {
    if (index < 0 || index >= static_cast<int>(pics.size())) {
        engine::Log::warning(std::string("LevelController: ") + what + " 沒有第 " +
                             std::to_string(index + 1) + " 章的圖");
        return;
    }
    image.setPicture(pics[static_cast<std::size_t>(index)]);
}

}  // namespace

engine::SingleInstance<LevelController> LevelController::instance;

const std::array<Chapter, CatalogueShape::kChapterCount>& LevelController::ChapterArray() {
    return CaseCatalogue::ChapterArray();
}

const std::array<StageInfo, CatalogueShape::kStageCount>& LevelController::StageInfoArray() {
    return CaseCatalogue::StageInfoArray();
}

const engine::ComponentType& LevelController::Type() {
    static const engine::ComponentType type =
        engine::describe<LevelController>("LevelController")
            .field("Panel_StartStage", &LevelController::Panel_StartStage, engine::required)
            .field("Panel_CoinNotEnough", &LevelController::Panel_CoinNotEnough)
            .field("Text_MyTickets", &LevelController::Text_MyTickets, engine::required)
            .field("Page1", &LevelController::Page1, engine::required)
            .field("Text_ChapterName", &LevelController::Text_ChapterName, engine::required)
            .field("Text_StageNum", &LevelController::Text_StageNum, engine::required)
            .field("Text_StageIntro", &LevelController::Text_StageIntro, engine::required)
            .field("Text_Tickets", &LevelController::Text_Tickets, engine::required)
            .field("chapterTitleBG", &LevelController::chapterTitleBG, engine::required)
            .field("stageNumBG", &LevelController::stageNumBG, engine::required)
            .field("chapterTitlePic", &LevelController::chapterTitlePic)
            .field("stageNumBGPic", &LevelController::stageNumBGPic)
            .field("Button_Play", &LevelController::Button_Play, engine::required)
            .field("Button_Note", &LevelController::Button_Note, engine::required)
            .field("Button_Back", &LevelController::Button_Back)
            .field("Image_Prensentation", &LevelController::Image_Prensentation, engine::required)
            .op("BackButton", &LevelController::BackButton)
            .op("GoToMain", &LevelController::GoToMain)
            .op("cleanCloseOBJ", &LevelController::cleanCloseOBJ);
    return type;
}
ENGINE_REGISTER_COMPONENT(LevelController);

void LevelController::onCreate() {
    if (!instance.claim(*this))
        return;
}

void LevelController::onStart() {
    subscribeToFreeTickets();
    mTickets = P::GetTickets();
    showTickets();
    destroyLeftoversOfAStage();
    // The start page waits outside on the right, so the first slide has a place to come from.
    setLocalX(startPageContent(), kStartPageOut);
    if (RateRequestController* rating = RateRequestController::instance.get())
        rating->ShowRateRequest();
}

void LevelController::subscribeToFreeTickets() {
    const engine::Handle<LevelController> self(this);
    // Wraps a member function as a callback that does nothing once this controller is gone.
    const auto call = [self](void (LevelController::*handler)()) {
        return [self, handler] {
            if (self)
                (self.get()->*handler)();
        };
    };
    if (NeedTickets* popup = NeedTickets::needTicketsPanel.get()) {
        subscriptions_.emplace_back(popup->GetFreeTicket,
                                    call(&LevelController::OnGetOneFreeTicket));
        subscriptions_.emplace_back(popup->Hidden, call(&LevelController::popupHidden));
    }
    if (AdwaveInit* ads = AdwaveInit::instance.get()) {
        subscriptions_.emplace_back(ads->RewardedVideoLoaded,
                                    call(&LevelController::Instance_RewardedVideoLoaded));
        subscriptions_.emplace_back(ads->RewardedVideoReceivedReward,
                                    call(&LevelController::Instance_RewardedVideoReceivedReward));
    }
}

void LevelController::onDisable() {
    // Drops the callbacks, since the popup outlives this screen.
    subscriptions_.clear();
}

void LevelController::destroyLeftoversOfAStage() {
    // Every visit to a stage starts with fresh controllers.
    destroyStageVisitLeftovers(*world(), DMC, GC);
}

void LevelController::showTickets() {
    Text_MyTickets->setText(std::to_string(mTickets));
}

void LevelController::onUpdate(const engine::FrameTime&) {
    if (world()->input().backPressed())
        backKey();
}

void LevelController::PlayThisStage(int stageID, int chapter, int stage, int readingTickets) {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    const int stageCount = static_cast<int>(StageInfoArray().size());
    const int chapterCount = static_cast<int>(ChapterArray().size());
    // stageID is a 0-based index into StageInfoArray, and chapter counts from 1. Both are tested
    // before the page changes, because fillStartPage indexes the array without a test of its own.
    if (stageID < 0 || stageID >= stageCount || chapter < 1 || chapter > chapterCount) {
        engine::Log::error("LevelController: 沒有關卡 " + std::to_string(stageID) + "（第 " +
                           std::to_string(chapter) + " 章），不開啟關卡頁");
        return;
    }
    // These must be set before the ticket check below, which copies chapter and stage into the
    // Play action. readingTickets_LC is kept for the second check after a video reward.
    chapter_LC = chapter;
    stage_LC = stage;
    readingTickets_LC = readingTickets;
    fillStartPage(stageID, chapter, readingTickets);
    isPage2 = true;
    CloseOBJ_First = Panel_StartStage;
    slideToStartPage();

    // The stage numbered kStagesPerChapter is the chapter's presentation: it shows an image
    // instead of a number and has no notes button, so Play moves to the middle.
    const bool presentation = stage == CatalogueShape::kStagesPerChapter;
    Text_StageNum->setText(presentation ? std::string() : std::to_string(stage));
    Image_Prensentation->setActive(presentation);
    setLocalX(Button_Play->node(), presentation ? kPlayAlone : kPlayBesideNote);
    Button_Note->node()->setActive(!presentation);
    bindNoteButton(stageID, presentation);
    // Reads the stored tickets afresh instead of mTickets, which is refreshed only at start and
    // after a reward.
    checkTicketEnoughOrNot(P::GetTickets(), readingTickets);
}

// The notes button opens the recap of a story stage with answered notes; it stays disabled
// for any other stage.
void LevelController::bindNoteButton(int stageID, bool presentation) {
    StageNoteRecap* notes = world()->findComponent<StageNoteRecap>();
    const bool any =
        !presentation && notes && notes->CheckStageNote(stageID) == StageNoteStatus::Get;
    Button_Note->setInteractable(any);
    if (!any)
        return;
    const engine::Handle<LevelController> self(this);
    Button_Note->replaceClickActions([self, stageID] {
        // The recap is looked up again at the click, so no pointer to it is kept between opening
        // the page and pressing.
        StageNoteRecap* recap = self ? self->world()->findComponent<StageNoteRecap>() : nullptr;
        if (recap)
            recap->ShowStageNote(stageID);
    });
}

void LevelController::fillStartPage(int stageID, int chapter, int readingTickets) {
    // Matched by the record's own chapter number, not by its place in the array; with no match the
    // former title stays.
    for (const Chapter& record : ChapterArray()) {
        if (record.chapter == chapter)
            Text_ChapterName->setText(record.chapterName);
    }
    Text_Tickets->setText("-" + std::to_string(readingTickets));
    Text_StageIntro->setText(StageInfoArray()[static_cast<std::size_t>(stageID)].stageIntro);
    showPicture(*chapterTitleBG, chapterTitlePic, chapter - 1, "chapterTitlePic");
    showPicture(*stageNumBG, stageNumBGPic, chapter - 1, "stageNumBGPic");
}

// The start page's content; a layout that gives the page no child has nothing to slide.
engine::Node* LevelController::startPageContent() const {
    return Panel_StartStage->childCount() > 0 ? Panel_StartStage->child(0) : nullptr;
}

void LevelController::slideToStartPage() {
    slideX(*world(), Page1.get(), kListOut, 0);
    slideX(*world(), startPageContent(), 0, kSlideLag);
    // Needed because cleanCloseOBJ and backKey can have hidden the panel; the slide moves only its
    // child.
    Panel_StartStage->setActive(true);
}

// The reverse of slideToStartPage: the start page leaves at once and the list follows after the
// lag. The panel stays active, parked outside, and clearing isPage2 makes the next BackButton
// leave for the main screen.
void LevelController::slideBack() {
    slideX(*world(), startPageContent(), kStartPageOut, 0);
    slideX(*world(), Page1.get(), 0, kSlideLag);
    isPage2 = false;
}

// Play stays pressable even with too few tickets; only its action changes. Having exactly the
// price is enough: 2 tickets for a stage that costs 2 start it, while 1 opens the popup. Replacing
// the actions lets this run again for another stage or after a reward without stacking clicks.
void LevelController::checkTicketEnoughOrNot(int NowTickets, int StageNeedTicket) {
    engine::Button* play = Button_Play.get();
    play->setInteractable(true);
    const engine::Handle<LevelController> self(this);
    if (NowTickets < StageNeedTicket) {
        play->replaceClickActions([self] {
            if (self)
                self->showNotEnoughTickets();
        });
        return;
    }
    // Copied so that the action keeps the stage it was bound for, even if chapter_LC and stage_LC
    // change later.
    const int chapter = chapter_LC;
    const int stage = stage_LC;
    play->replaceClickActions([self, chapter, stage, StageNeedTicket] {
        if (!self)
            return;
        self->LoadStage(chapter, stage, StageNeedTicket);
        P::SetStageStatus(chapter, stage, StageStatus::Reading);
    });
}

// The popup lives across screens; a screen that arrives after it was made knows it only
// through the popup's own registration.
void LevelController::showNotEnoughTickets() {
    NeedTickets* popup = NeedTickets::needTicketsPanel.get();
    if (!popup) {
        engine::Log::error("LevelController: 沒有票券不足的彈窗可以顯示");
        return;
    }
    // Filled from the popup on first use, and used afterwards by popupHidden to recognise it on
    // the close stack.
    if (!Panel_CoinNotEnough)
        Panel_CoinNotEnough = popup->node();
    popup->NeedTicketsPop();
    CloseOBJ_Second = Panel_CoinNotEnough;
}

// The popup is on the close stack only while it is up: once it has hidden itself, the next
// back key goes to the start page under it.
void LevelController::popupHidden() {
    if (CloseOBJ_Second && CloseOBJ_Second == Panel_CoinNotEnough)
        CloseOBJ_Second.reset();
}

void LevelController::OnGetOneFreeTicket() {
    const AdwaveInit* ads = AdwaveInit::instance.get();
    // Without a ready ad the request has no effect here.
    if (ads && ads->IsRewardedAdReady())
        Play_RewardedVideo();
}

void LevelController::Play_RewardedVideo() {
    if (AdwaveInit* ads = AdwaveInit::instance.get())
        ads->ShowRewardedAd();
}

void LevelController::Instance_RewardedVideoLoaded() {
    engine::Log::debug("獎勵廣告讀取成功");
}

void LevelController::Instance_RewardedVideoReceivedReward() {
    // Counts from the stored tickets. With 1 stored and a price of 2, the total becomes 2 and the
    // check below turns Play from the popup to the stage.
    mTickets = P::GetTickets() + 1;
    P::SetTickets(mTickets);
    showTickets();
    // The popup left the close stack when it hid for the video; the start page stays open
    // for Play.
    if (NeedTickets* popup = NeedTickets::needTicketsPanel.get())
        popup->LaterClicked();
    checkTicketEnoughOrNot(mTickets, readingTickets_LC);
}

// Takes the price without testing the balance; checkTicketEnoughOrNot binds Play to this only when
// the tickets suffice. The stage is recorded as the current one before the screen changes.
void LevelController::LoadStage(int chapter, int StageNum, int tickets) {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    P::SetTickets(P::GetTickets() - tickets);
    P::SetNowStageID(chapter, StageNum);
    // The start event is sent once for each chapter and stage: the flag set here stops it on later
    // plays.
    if (P::GetFirstClickPlay(chapter, StageNum) == 0) {
        services::analytics().progressionEvent(services::ProgressionStatus::Start,
                                               DirectKeys::LevelString(chapter, StageNum));
        P::SetFirstClickPlay(chapter, StageNum, 1);
    }
    // The switch happens after this frame, so the caller's status write lands first.
    world()->loadScreen(ScreenNames::Stage(chapter, StageNum));
}

void LevelController::BackButton() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    // From the start page this only returns to the list; from the list it leaves for the main
    // screen.
    if (!isPage2)
        world()->loadScreen(ScreenNames::kMainScene);
    else
        slideBack();
}

void LevelController::GoToMain() {
    world()->loadScreen(ScreenNames::kMainScene);
}

// Closes one layer for each call, the popup before the start page, by hiding it without a slide.
void LevelController::cleanCloseOBJ() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    if (CloseOBJ_Second) {
        CloseOBJ_Second->setActive(false);
        CloseOBJ_Second.reset();
    } else if (CloseOBJ_First) {
        CloseOBJ_First->setActive(false);
        CloseOBJ_First.reset();
    }
}

// Works from the top layer down: recap, then popup, then start page. With none of them open it
// leaves for the main screen. The early returns keep one press from closing two layers.
void LevelController::backKey() {
    // The notes recap lies over everything else on the screen and closes first.
    if (StageNoteRecap* notes = world()->findComponent<StageNoteRecap>();
        notes && notes->isShowing()) {
        notes->CloseStageNote();
        return;
    }
    if (!CloseOBJ_First) {
        GoToMain();
        return;
    }
    if (CloseOBJ_Second) {
        CloseOBJ_Second->setActive(false);
        CloseOBJ_Second.reset();
        return;
    }
    if (isPage2)
        slideBack();
    else
        CloseOBJ_First->setActive(false);
    CloseOBJ_First.reset();
}

// Only a ticket gain gets a parent, the node named PopCanvas; other kinds get null.
engine::Node* LevelController::gainIconParent(GainKind kind) const {
    return kind == GainKind::Ticket ? world()->findByName("PopCanvas") : nullptr;
}

void LevelController::LoadNote(int, int) {
    SoundManager::Play(&SoundManager::ButtonClickSound);
}

}  // namespace game
