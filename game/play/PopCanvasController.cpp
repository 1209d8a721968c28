/*
 * Runs the popup layer of a stage: which stage is being played, the loading cover, the card, tool,
 * video and reward panels, and the way out by the back key. The start takes the stage's ids from
 * LoadButton, looks up its table row and binds the reward button from it; conversations then call
 * in through the functions offered to the world. Panels that the back key should close share two
 * slots, CloseOBJ_First and CloseOBJ_Second, where the second is on top. Delayed work such as
 * fades, clicks and events holds handles and tests them before use, because it can run after the
 * screen has changed.
 */
#include "game/play/PopCanvasController.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/data/CardController.h"
#include "game/data/CaseCatalogue.h"
#include "game/data/DirectKeys.h"
#include "game/data/NoteHintTarget.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ScreenNames.h"
#include "game/data/ToolsController.h"
#include "game/economy/CoinPanelController.h"
#include "game/economy/NeedTickets.h"
#include "game/play/GameController.h"
#include "game/play/LoadButton.h"
#include "game/play/ToolUseRule.h"
#include "game/shell/AdwaveInit.h"
#include "game/shell/SoundManager.h"
#include "services/ServiceHub.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

constexpr float kCoverSeconds = 3;
constexpr float kUncoverSeconds = 1;
constexpr float kRewardFadeSeconds = 0.5f;
constexpr float kVideoFadeIn = 1;
constexpr float kVideoFadeOut = 0.2f;
// Seconds the video panel stays up after the length the player reports, before its fade-out
// begins.
constexpr float kVideoLinger = 1;
// GetReward writes these amounts on the label and hideReward pays them out, so the number shown
// and the number paid come from the same place.
constexpr int kFirstClearCoins = 5;
constexpr int kReplayCoins = 1;

// Bounds-checked lookup for pictures chosen by an enum value. With three pictures, 0 to 2 give a
// pointer into the vector, while 3 or -1 log a warning and give null, on which the callers leave
// the present picture alone. The pointer is good only until the vector changes.
const std::string* pictureAt(const std::vector<std::string>& pictures, int index,
                             const char* what) {
    if (index >= 0 && index < static_cast<int>(pictures.size()))
        return &pictures[static_cast<std::size_t>(index)];
    engine::Log::warning(std::string("PopCanvasController: ") + what + " 沒有第 " +
                         std::to_string(index) + " 張圖");
    return nullptr;
}

// Searches by the ID field because a card's id need not be its position in the array. The first
// match wins, and an unknown id gives null.
template <class Card, std::size_t N>
const Card* cardWithId(const std::array<Card, N>& cards, int id) {
    for (const Card& card : cards) {
        if (card.ID == id)
            return &card;
    }
    return nullptr;
}

}  // namespace

engine::SingleInstance<PopCanvasController> PopCanvasController::instance;

// The description is built once, on the first call, and kept for the life of the program. Each
// name given to scriptFunction must match a name offered in offerScriptFunctions; renaming one
// side alone leaves conversations calling a function that is not there.
const engine::ComponentType& PopCanvasController::Type() {
    using C = PopCanvasController;
    static const engine::ComponentType type =
        engine::describe<C>("PopCanvasController")
            .field("Panel_GetCard", &C::Panel_GetCard, engine::required)
            .field("Panel_UseTool", &C::Panel_UseTool, engine::required)
            .field("Panel_NoProof", &C::Panel_NoProof)
            .field("Panel_NextStage", &C::Panel_NextStage, engine::required)
            .field("Panel_PlayVideo", &C::Panel_PlayVideo)
            .field("Panel_Loading", &C::Panel_Loading, engine::required)
            .field("Panel_Reward", &C::Panel_Reward, engine::required)
            .field("Panel_Transition", &C::Panel_Transition)
            .field("Panel_Exit", &C::Panel_Exit, engine::required)
            .field("Image_Card_Item", &C::Image_Card_Item)
            .field("Image_Card_Type", &C::Image_Card_Type)
            .field("Text_Card_TypeName", &C::Text_Card_TypeName)
            .field("Text_Card_Name", &C::Text_Card_Name)
            .field("Text_Card_Inro", &C::Text_Card_Inro)
            .field("Image_CardType_Sprite", &C::Image_CardType_Sprite)
            .field("Image_Tool_Item", &C::Image_Tool_Item)
            .field("Text_Tool_Name", &C::Text_Tool_Name)
            .field("Text_Tool_Inro", &C::Text_Tool_Inro)
            .field("Image_Tool_Timing", &C::Image_Tool_Timing)
            .field("Text_Tool_Timing", &C::Text_Tool_Timing)
            .field("Button_Tool_Use", &C::Button_Tool_Use, engine::required)
            .field("Image_Tool_WrongTiming", &C::Image_Tool_WrongTiming)
            .field("Image_Timing_Sprite", &C::Image_Timing_Sprite)
            .field("Text_Reward_Count", &C::Text_Reward_Count)
            .field("Button_GetReward", &C::Button_GetReward, engine::required)
            .field("Text_ChapterName", &C::Text_ChapterName)
            .field("Image_ChapterTitlePic", &C::Image_ChapterTitlePic)
            .field("stageNumBG", &C::stageNumBG)
            .field("ChapterTitlePics", &C::ChapterTitlePics)
            .field("stageNumBGPic", &C::stageNumBGPic)
            .field("Text_StageNum", &C::Text_StageNum)
            .field("Text_StageIntro", &C::Text_StageIntro)
            .field("Text_Tickets", &C::Text_Tickets)
            .field("Button_Start", &C::Button_Start, engine::required)
            .field("Button_Tool", &C::Button_Tool, engine::required)
            .field("Panel_ReadingNext", &C::Panel_ReadingNext, engine::required)
            .field("Panel_ChapterEnd", &C::Panel_ChapterEnd, engine::required)
            .field("Button_ChapterEnd", &C::Button_ChapterEnd, engine::required)
            .field("Button_ExitGame", &C::Button_ExitGame, engine::required)
            .field("Button_BackGame", &C::Button_BackGame, engine::required)
            .field("Text_MyTickets", &C::Text_MyTickets)
            .field("VideoPlayer", &C::VideoPlayer)
            .field("transUP", &C::transUP)
            .field("transDown", &C::transDown)
            .field("transText", &C::transText)
            .field("Panel_Gain", &C::Panel_Gain)
            .op("cleanCloseOBJ", &C::cleanCloseOBJ)
            .op("GoToLevel", &C::GoToLevel)
            .op("PlayVideo", &C::PlayVideo)
            .op("NoProof", &C::NoProof)
            .op("transitionAnim", &C::transitionAnim)
            .scriptFunction("GetCard")
            .scriptFunction("PlayVideo")
            .scriptFunction("transitionAnim");
    return type;
}
ENGINE_REGISTER_COMPONENT(PopCanvasController);

void PopCanvasController::onCreate() {
    // A second controller stops here, before it touches the cover or the sound. onEnable makes the
    // same distinction, so only the controller that holds the instance offers functions to the
    // conversations.
    if (!instance.claim(*this))
        return;
    if (Panel_Loading)
        Panel_Loading->node()->setActive(true);
    // The sound stays off until coverWhileLoading turns it on again. That method does so on its
    // path without a cover too; a new early return there would leave the stage silent.
    SoundManager::Play(&SoundManager::muteSound);
}

// onDisable withdraws the offers, so they are made anew on each enable and not once in onCreate.
void PopCanvasController::onEnable() {
    if (instance.is(this))
        offerScriptFunctions();
}

// The conversations reach the popup layer through these functions while the screen lives.
void PopCanvasController::offerScriptFunctions() {
    // The functions are handed to the world, which can outlive this component, so they capture a
    // handle and do nothing once it is empty.
    const engine::Handle<PopCanvasController> self(this);
    offers_.offer(*world(), "GetCard", [self](int type, int id) {
        // The number comes from a conversation and is cast without a range check. An unknown value
        // ends in the default branch of GetCard, which logs it and shows no card.
        if (self)
            self->GetCard(static_cast<IllustrationItemType>(type), id);
    });
    offers_.offer(*world(), "PlayVideo", [self] {
        if (self)
            self->PlayVideo();
    });
    offers_.offer(*world(), "transitionAnim", [self](const std::string& mode) {
        if (self)
            self->transitionAnim(mode);
    });
}

void PopCanvasController::onDisable() {
    subscriptions_.clear();
    offers_.withdraw();
}

// The order matters. StageID must be known before takeStageRow searches for it, takeStageRow
// settles the chapter that markChapterPlaying then stores, and mTickets is read before showTickets
// writes it out.
void PopCanvasController::onStart() {
    if (const LoadButton* load = LoadButton::instance.get()) {
        StageID = load->StageID;
        chapter = load->chapter;
        stage = load->stage;
    } else {
        engine::Log::error("PopCanvasController: 畫面上沒有讀檔元件，不知道是哪一關");
    }
    if (CoinPanelController* counter = CoinPanelController::instance.get();
        counter && counter->nowCoins)
        counter->nowCoins->setText(std::to_string(P::GetGameCoin()));
    subscribeToFreeTickets();
    // The stored experience becomes the running count for this stage; addExperience raises it and
    // DoneStage writes it back.
    EXP = P::GetExp();
    mTickets = P::GetTickets();
    showTickets();
    coverWhileLoading();
    takeStageRow();
    markChapterPlaying();
    NextLevelInit();
}

// Holds the cover for 3 seconds, then clears it over 1 second. The sound returns as the clearing
// starts, at second 3, but the cover goes on catching taps until second 4, so nothing beneath can
// be pressed while it is still partly hidden.
void PopCanvasController::coverWhileLoading() {
    engine::CanvasGroup* cover = Panel_Loading.get();
    if (!cover) {
        SoundManager::Play(&SoundManager::turnOnSound);
        return;
    }
    engine::fade(cover, 1, kCoverSeconds).onComplete([cover = Panel_Loading] {
        engine::fade(cover.get(), 0, kUncoverSeconds).onComplete([cover] {
            if (cover)
                cover->setBlocksRaycasts(false);
        });
        SoundManager::Play(&SoundManager::turnOnSound);
    });
}

// Turns StageID into StageArrayID, the row index that DoneStage uses later. The row's chapter and
// stage replace the ones taken from LoadButton, so the table has the last word if they differ. The
// loop does not stop at a match, so the last of several rows with the same id would win.
void PopCanvasController::takeStageRow() {
    const auto& rows = CaseCatalogue::StageInfoArray();
    StageArrayID = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].stageID == StageID)
            StageArrayID = static_cast<int>(i);
    }
    if (StageArrayID < 0) {
        engine::Log::error("PopCanvasController: 關卡表沒有關卡 " + std::to_string(StageID));
        // An unknown id falls back to the first row, which keeps the index valid for the lookups
        // below and in DoneStage; the stage then runs under that row's chapter and stage.
        StageArrayID = 0;
    }
    const StageInfo& row = rows[static_cast<std::size_t>(StageArrayID)];
    chapter = row.chapter;
    stage = row.stage;
    NowLevelString = DirectKeys::LevelString(chapter, stage);
    // This is plain counting within the chapter: for chapter 1, stage 3 it is the string for
    // chapter 1, stage 4, with no check here that such a stage exists.
    NextLevelString = DirectKeys::LevelString(chapter, stage + 1);
    // Has to come after chapter and stage are taken from the row, since the first-clear status is
    // looked up by them.
    GetReward();
}

// Entering any stage of a locked or playing chapter makes it Playing; Done and Complete stay.
void PopCanvasController::markChapterPlaying() {
    const ChapterStatus status = P::GetChapterStatus(chapter);
    if (status == ChapterStatus::Complete)
        return;
    // A Done chapter is written back as Done, so replaying one of its stages does not set it back
    // to Playing.
    P::SetChapterStatus(
        chapter, status == ChapterStatus::Done ? ChapterStatus::Done : ChapterStatus::Playing);
}

void PopCanvasController::subscribeToFreeTickets() {
    const engine::Handle<PopCanvasController> self(this);
    // Wraps a member function in a callback that checks the handle first, so an event arriving
    // after the controller is gone calls nothing.
    const auto call = [self](void (PopCanvasController::*handler)()) {
        return [self, handler] {
            if (self)
                (self.get()->*handler)();
        };
    };
    // The popup and the advert manager are looked up only at this moment; if either is absent now,
    // its events are not subscribed to. The subscriptions are kept in subscriptions_ until
    // onDisable clears them.
    if (NeedTickets* popup = NeedTickets::needTicketsPanel.get())
        subscriptions_.emplace_back(popup->GetFreeTicket,
                                    call(&PopCanvasController::OnGetOneFreeTicket));
    if (AdwaveInit* ads = AdwaveInit::instance.get()) {
        subscriptions_.emplace_back(ads->RewardedVideoLoaded,
                                    call(&PopCanvasController::Instance_RewardedVideoLoaded));
        subscriptions_.emplace_back(
            ads->RewardedVideoReceivedReward,
            call(&PopCanvasController::Instance_RewardedVideoReceivedReward));
    }
}

void PopCanvasController::showTickets() {
    engine::setText(Text_MyTickets, std::to_string(mTickets));
}

// Prepares the reward panel without showing it. Whether this is a first clear is decided here and
// captured by the click, because DoneStage sets the first-play status to 1 and a later reading
// would turn the promised 5 coins into 1.
void PopCanvasController::GetReward() {
    engine::Log::info("開啟獎勵畫面");
    const bool first = P::GetFirstPlayStatus(chapter, stage) == 0;
    engine::Log::info(first ? "開啟+5" : "開啟+1");
    engine::setText(Text_Reward_Count, std::to_string(first ? kFirstClearCoins : kReplayCoins));
    if (!Button_GetReward)
        return;
    const engine::Handle<PopCanvasController> self(this);
    Button_GetReward->replaceClickActions([self, first] {
        if (self)
            self->hideReward(first);
    });
}

// Pays the reward, fades the panel out over half a second and then brings up the next-stage panel.
// A replay skips the analytics event, the click sound and the first-play mark, but still pays its
// coin.
void PopCanvasController::hideReward(bool firstClear) {
    if (firstClear) {
        services::analytics().progressionEvent(services::ProgressionStatus::Complete,
                                               NowLevelString);
        SoundManager::Play(&SoundManager::ButtonClickSound);
    }
    if (CoinPanelController* counter = CoinPanelController::instance.get())
        counter->CoinAnim(firstClear ? kFirstClearCoins : kReplayCoins);
    else
        engine::Log::error("PopCanvasController: 沒有金幣計數器，獎勵無法入帳");
    const engine::Handle<PopCanvasController> self(this);
    engine::fade(Panel_Reward.get(), 0, kRewardFadeSeconds).onComplete([self] {
        if (!self)
            return;
        if (self->Panel_Reward) {
            // The fade only makes the panel invisible; it has to stop taking input as well, or it
            // would block the next-stage panel.
            self->Panel_Reward->setInteractable(false);
            self->Panel_Reward->setBlocksRaycasts(false);
        }
        if (self->Panel_NextStage)
            self->Panel_NextStage->setActive(true);
    });
    if (firstClear)
        P::SetFirstPlayStatus(chapter, stage, 1);
}

// Needs takeStageRow to have run, since StageArrayID is used as an index without a check.
void PopCanvasController::DoneStage(int chapter_Save, int stage_Save) {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    P::SetStageStatus(chapter_Save, stage_Save, StageStatus::Done);
    P::SetFirstPlayStatus(chapter_Save, stage_Save, 1);
    P::SetExp(EXP);
    const StageInfo& row = CaseCatalogue::StageInfoArray()[static_cast<std::size_t>(StageArrayID)];
    // Every earlier stage of the chapter is done too, however it was reached.
    const int last = row.isChapterEnd ? row.stage - 1 : stage_Save;
    // At stage 3 of a chapter that goes on, this marks stages 1 to 3. At a chapter end whose row
    // says stage 6 it marks 1 to 5, and the saved stage itself was already marked above.
    for (int s = 1; s <= last; ++s)
        P::SetStageStatus(chapter_Save, s, StageStatus::Done);
}

void PopCanvasController::GetCard(IllustrationItemType mType, int mID) {
    // Buy stands for "nothing to show": an unknown type keeps it and so fails the Lock test below.
    IllustrationItemStatus status = IllustrationItemStatus::Buy;
    switch (mType) {
        case IllustrationItemType::Golden:
            status = P::GetGoldenStatus(mID);
            break;
        case IllustrationItemType::Medal:
            status = P::GetMedalStatus(mID);
            break;
        case IllustrationItemType::Special:
            status = P::GetSpecialStatus(mID);
            break;
        default:
            engine::Log::warning("GetCard: 沒有第 " + std::to_string(static_cast<int>(mType)) +
                                 " 種卡片");
            break;
    }
    // Only a locked card is announced. showCard sets it to Unlock, so asking for the same card
    // again does not bring up the panel a second time.
    if (status == IllustrationItemStatus::Lock)
        showCard(mType, mID);
    CloseOBJ_First = Panel_GetCard;
}

void PopCanvasController::showCard(IllustrationItemType mType, int mID) {
    SoundManager::Play(&SoundManager::GetCardSound);
    const std::string* name = nullptr;
    const std::string* intro = nullptr;
    // Generic because the three card arrays need not share one element type. For an unknown id
    // both pointers stay null, and the name and intro are then set to empty text instead of
    // keeping those of the card shown before.
    const auto take = [&](const auto* card) {
        if (card) {
            name = &card->Name;
            intro = &card->Intro;
        }
    };
    switch (mType) {
        case IllustrationItemType::Golden:
            P::SetGoldenStatus(mID, IllustrationItemStatus::Unlock);
            take(cardWithId(CardController::GoldenArray(), mID));
            break;
        case IllustrationItemType::Medal:
            P::SetMedalStatus(mID, IllustrationItemStatus::Unlock);
            take(cardWithId(CardController::MedalArray(), mID));
            break;
        case IllustrationItemType::Special:
            P::SetSpecialStatus(mID, IllustrationItemStatus::Unlock);
            take(cardWithId(CardController::SpecialArray(), mID));
            break;
    }
    if (Panel_GetCard)
        Panel_GetCard->setActive(true);
    const CardDetailSize size = CardController::DetailSize(mType);
    if (Image_Card_Item) {
        Image_Card_Item->node()->setSize(
            {static_cast<float>(size.width), static_cast<float>(size.height)});
        Image_Card_Item->setPicture(CardController::PicturePath(mType, mID));
    }
    const std::string* badge =
        pictureAt(Image_CardType_Sprite, static_cast<int>(mType), "Image_CardType_Sprite");
    if (Image_Card_Type && badge)
        Image_Card_Type->setPicture(*badge);
    engine::setText(Text_Card_TypeName, std::string(CardController::TypeLabel(mType)));
    engine::setText(Text_Card_Name, name ? *name : std::string());
    engine::setText(Text_Card_Inro, intro ? *intro : std::string());
}

// Here mID is a slot of the tool bag, not a tool. The slot yields the tool's index, the panel is
// filled from that tool, and decideToolUse compares the present timing with the tool's own to
// settle whether the use button works.
void PopCanvasController::GetTool(GameTiming mTiming, int mID, UseAction useTool) {
    if (GameController* game = GameController::instance.get(); game && game->AlertPanel) {
        engine::Node* alert = game->AlertPanel.get();
        // Switches the alert from its first child to its second; the count is tested because
        // child(1) needs at least two children.
        if (alert->childCount() > 1) {
            alert->child(0)->setActive(false);
            alert->child(1)->setActive(true);
        }
    }
    const auto& tools = ToolsController::ToolArray();
    const int toolId = P::GetToolBag(mID);
    // Catches a slot whose stored value is no valid index, before the panel is opened or put on
    // the close stack.
    if (toolId < 0 || toolId >= static_cast<int>(tools.size())) {
        engine::Log::error("GetTool: 道具袋第 " + std::to_string(mID) + " 格沒有道具 " +
                           std::to_string(toolId));
        return;
    }
    const Tool& tool = tools[static_cast<std::size_t>(toolId)];
    engine::setText(Text_Tool_Name, tool.Name);
    engine::setText(Text_Tool_Inro, tool.Intro);
    engine::setText(Text_Tool_Timing, tool.Timing);
    const std::string* badge =
        pictureAt(Image_Timing_Sprite, static_cast<int>(tool.Timing_ENUM), "Image_Timing_Sprite");
    if (Image_Tool_Timing && badge)
        Image_Tool_Timing->setPicture(*badge);
    if (Image_Tool_Item)
        Image_Tool_Item->setPicture(ToolsController::PicturePath(tool.ID));
    if (Panel_UseTool)
        Panel_UseTool->setActive(true);
    CloseOBJ_First = Panel_UseTool;

    engine::World& w = *world();
    // Passed as a function so that the notebook is searched for and refreshed only if the rule
    // asks. A missing notebook answers true, as if the hint were already shown.
    const auto noteHintShown = [&w] {
        NoteHintTarget* notebook = w.findComponent<NoteHintTarget>();
        if (!notebook) {
            engine::Log::warning("GetTool: 畫面上沒有筆記本，提示道具不能用");
            return true;
        }
        notebook->NoteToolStateCheck();
        return notebook->tipsState();
    };
    // On LeaveAsItWas the button, its click action and the wrong-timing mark all keep their state
    // from before this call, though the panel is already open with the new tool's texts.
    const ToolUseVerdict verdict = decideToolUse(mTiming, tool.Timing_ENUM, noteHintShown);
    if (verdict == ToolUseVerdict::LeaveAsItWas || !Button_Tool_Use)
        return;
    // A missing action makes the tool unusable whatever the timing. It has to be tested here,
    // before the lambda below moves it away.
    const bool usable = verdict == ToolUseVerdict::Usable && useTool;
    Button_Tool_Use->setInteractable(usable);
    if (Image_Tool_WrongTiming)
        Image_Tool_WrongTiming->setActive(!usable);
    if (usable) {
        // The action receives both the tool's ID and the bag slot it came from, so it can tell
        // apart two slots that hold the same tool.
        Button_Tool_Use->replaceClickActions(
            [useTool = std::move(useTool), toolId = tool.ID, mID] { useTool(toolId, mID); });
    }
}

// The panel leaves the close stack with its use, so the next back key does not spend itself
// on a panel already hidden.
void PopCanvasController::closeUseTool() {
    if (Panel_UseTool)
        Panel_UseTool->setActive(false);
    if (CloseOBJ_First == Panel_UseTool)
        CloseOBJ_First.reset();
}

// The count lives on this controller for the whole stage and is stored again when the stage
// is done, so a use adds to it here rather than to the store alone.
void PopCanvasController::addExperience(int points) {
    EXP += points;
    P::SetExp(EXP);
}

void PopCanvasController::NoProof() {
    if (Panel_NoProof)
        Panel_NoProof->setActive(true);
}

// Fades the panel in for 1 second, plays, and fades out once the video's length and the linger
// have passed. A 10 second video starts at second 1, the fade-out at second 12, and input returns
// at about 12.2. Without a player the length is 0 and the panel leaves after the linger alone.
void PopCanvasController::PlayVideo() {
    engine::CanvasGroup* panel = Panel_PlayVideo.get();
    if (!panel) {
        engine::Log::error("PlayVideo: 畫面上沒有影片面板");
        return;
    }
    panel->node()->setActive(true);
    // Taps are caught from the start of the fade-in until the end of the fade-out, so the
    // conversation beneath cannot be advanced during the video.
    panel->setBlocksRaycasts(true);
    const engine::Handle<PopCanvasController> self(this);
    engine::fade(panel, 1, kVideoFadeIn).onComplete([self] {
        if (!self || !self->Panel_PlayVideo)
            return;
        double length = 0;
        if (engine::VideoPlayer* video = self->VideoPlayer.get()) {
            video->play();
            length = video->length();
        }
        engine::fade(self->Panel_PlayVideo.get(), 0, kVideoFadeOut)
            .delay(static_cast<float>(length) + kVideoLinger)
            .onComplete([panel = self->Panel_PlayVideo] {
                // The node stays active at zero opacity, so blocking must be switched off or the
                // unseen panel would go on catching taps.
                if (panel)
                    panel->setBlocksRaycasts(false);
            });
    });
}

void PopCanvasController::cleanCloseOBJ() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    closeTop();
}

// Silent, unlike cleanCloseOBJ, so the back key closes panels without the click sound. The
// reference picks the slot itself, which lets the same slot be hidden and then emptied; with both
// slots empty nothing happens.
void PopCanvasController::closeTop() {
    engine::Handle<engine::Node>& top = CloseOBJ_Second ? CloseOBJ_Second : CloseOBJ_First;
    if (top)
        top->setActive(false);
    top.reset();
}

// Takes the lowest free slot. With both taken the panel is not recorded, and the back key will not
// close it.
void PopCanvasController::joinCloseStack(const engine::Handle<engine::Node>& panel) {
    if (!CloseOBJ_First)
        CloseOBJ_First = panel;
    else if (!CloseOBJ_Second)
        CloseOBJ_Second = panel;
}

void PopCanvasController::leaveCloseStack(const engine::Handle<engine::Node>& panel) {
    if (CloseOBJ_Second == panel)
        CloseOBJ_Second.reset();
    if (CloseOBJ_First == panel) {
        // The upper panel moves down, so that First is not left empty under a filled Second:
        // backKey looks at First alone and would otherwise open the exit panel over an open popup.
        // With A below B, removing A leaves B in First.
        CloseOBJ_First = CloseOBJ_Second;
        CloseOBJ_Second.reset();
    }
}

void PopCanvasController::GoToLevel() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    world()->loadScreen(ScreenNames::kLevelScene);
}

void PopCanvasController::onUpdate(const engine::FrameTime&) {
    if (world()->input().backPressed())
        backKey();
}

void PopCanvasController::backKey() {
    if (CloseOBJ_First) {
        closeTop();
        return;
    }
    if (!Panel_Exit)
        return;
    Panel_Exit->setActive(true);
    // The exit panel takes the first slot itself, so a second press of the back key closes it
    // again and the player stays in the stage.
    CloseOBJ_First = Panel_Exit;
    const engine::Handle<PopCanvasController> self(this);
    if (Button_ExitGame) {
        Button_ExitGame->replaceClickActions([self] {
            if (self)
                self->GoToLevel();
        });
    }
    if (Button_BackGame) {
        Button_BackGame->replaceClickActions([self] {
            if (!self)
                return;
            if (self->Panel_Exit)
                self->Panel_Exit->setActive(false);
            // Hiding the panel is not enough: a slot still filled would make the next back key
            // close a hidden panel instead of asking about the exit again.
            self->CloseOBJ_First.reset();
        });
    }
}

// The kind is ignored, so coins and tickets alike fly in Panel_Gain; without that panel the result
// is null.
engine::Node* PopCanvasController::gainIconParent(GainKind) const {
    return Panel_Gain.get();
}

}  // namespace game
