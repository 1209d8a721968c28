/*
 * Turns the stored progress of a stage into what its button shows and what a press on it does. On
 * start the catalogue price and the progress are gathered, StageButtonLook::decide works out a
 * look from them, and apply and bindAction carry that look onto the images, the text and the
 * engine button. Deletion runs apart from this path, as a sequence that waits and then starts the
 * timed event fetched at creation.
 */
#include "game/play/StageButton.h"

#include "dialogue/TimedEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EvidenceBook.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/LevelController.h"
#include "game/play/StageButtonLook.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

void setActive(engine::Node* node, bool active) {
    if (node)
        node->setActive(active);
}

}  // namespace

const engine::ComponentType& StageButton::Type() {
    static const engine::ComponentType type =
        engine::describe<StageButton>("StageButton")
            .field("isPresentation", &StageButton::isPresentation)
            .field("StageID", &StageButton::StageID)
            .field("Chapter", &StageButton::Chapter)
            .field("StageNum", &StageButton::StageNum)
            .field("stageText", &StageButton::stageText)
            .field("Image_Lock", &StageButton::Image_Lock)
            .field("Image_Red", &StageButton::Image_Red)
            .field("Image_NoteTip", &StageButton::Image_NoteTip)
            .field("Image_Presentation", &StageButton::Image_Presentation)
            .op("LoadStageProof", &StageButton::LoadStageProof)
            .op("DeleteGame", &StageButton::DeleteGame);
    return type;
}
ENGINE_REGISTER_COMPONENT(StageButton);

void StageButton::onCreate() {
    timedEvent_ = node()->getComponent<dialogue::TimedEvent>();
}

void StageButton::onStart() {
    const auto& stages = LevelController::StageInfoArray();
    // StageID indexes the catalogue, so with 30 stages 0 to 29 pass and 30 is refused. The return
    // comes before any progress is read or written and before the click actions are touched.
    if (StageID < 0 || StageID >= static_cast<int>(stages.size())) {
        engine::Log::error("StageButton '" + node()->path() + "': 沒有關卡編號 " +
                           std::to_string(StageID) + "，按鈕保持原樣");
        return;
    }
    Tickets = stages[static_cast<std::size_t>(StageID)].Tickets;
    const bool evidenceBook = StageNum == StageButtonLook::kEvidenceBook;
    StageButtonProgress progress;
    progress.chapter = P::GetChapterStatus(Chapter);
    // The evidence book's number is not a stage of the chapter, so no stage status is looked up
    // for it and Lock fills the field.
    progress.stage = evidenceBook ? StageStatus::Lock : P::GetStageStatus(Chapter, StageNum);
    progress.nowStageID = P::GetNowStageID(Chapter);
    progress.noteTip = P::GetNoteTip(StageID);
    const StageButtonLook look =
        StageButtonLook::decide(isPresentation, StageNum, Tickets, progress);
    // The look was decided from the status read above, so this write does not change it; the next
    // start of the button reads Playable.
    if (look.writePlayable)
        P::SetStageStatus(Chapter, StageNum, StageStatus::Playable);
    apply(look);
    bindAction(look);
}

void StageButton::apply(const StageButtonLook& look) {
    setActive(Image_Presentation.get(), look.showPresentation);
    if (engine::Text* text = stageText.get())
        text->setText(look.stageText);
    // Acts only on true: false leaves the image as the layout drew it, unlike the presentation
    // image, which is set both ways.
    if (look.showRed)
        setActive(Image_Red.get(), true);
    if (look.lock != StageButtonLook::Lock::Keep && Image_Lock)
        Image_Lock->node()->setActive(look.lock == StageButtonLook::Lock::Show);
    if (look.showNoteTip)
        setActive(Image_NoteTip.get(), true);
}

void StageButton::bindAction(const StageButtonLook& look) {
    engine::Button* button = node()->getComponent<engine::Button>();
    if (!button) {
        engine::Log::error("StageButton '" + node()->path() + "' has no button to press");
        return;
    }
    // Tests whether a value is present, not the value itself: an empty optional keeps the button's
    // setting, while a held false disables it.
    if (look.interactable)
        button->setInteractable(*look.interactable);
    // The click actions outlive this call, so they hold a handle and test it at the press; a press
    // after the component is gone does nothing.
    const engine::Handle<StageButton> self(this);
    switch (look.action) {
        case StageButtonLook::Action::PlayThisStage: {
            // Copied out because look is a reference to a local of onStart, which no longer exists
            // when the button is pressed.
            const int price = look.price;
            button->replaceClickActions([self, price] {
                LevelController* level = LevelController::instance.get();
                if (self && level)
                    level->PlayThisStage(self->StageID, self->Chapter, self->StageNum, price);
            });
            break;
        }
        case StageButtonLook::Action::LoadStageProof:
            button->replaceClickActions([self] {
                if (self)
                    self->LoadStageProof();
            });
            break;
        // Without a call to replaceClickActions the button keeps the click actions it already had.
        case StageButtonLook::Action::None:
            break;
    }
}

// The book is recorded as the first close level, so the back key closes it.
void StageButton::LoadStageProof() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    auto* book = world()->findComponent<EvidenceBook>(true);
    if (!book) {
        engine::Log::error("StageButton: 畫面上沒有證物簿，第 " + std::to_string(Chapter) +
                           " 章的證物簿無法打開");
        return;
    }
    book->ChapterProof(Chapter);
    // The chapter's proof is asked for even without a level controller; only the record for the
    // back key is then left out.
    if (LevelController* level = LevelController::instance.get())
        level->CloseOBJ_First = book->proofCanvas();
}

}  // namespace game

namespace game {

// Returns at once; the wait and the deletion happen in the sequence tied to this component.
void StageButton::DeleteGame() {
    engine::startSequence(*this, waitForSave());
}

engine::Sequence StageButton::waitForSave() {
    co_await engine::waitSeconds(kDeleteDelay);
    SaveClick(StageNum);
}

// The number serves the log alone: which record goes is settled by the timed event's own action.
void StageButton::SaveClick(int saveSlot) {
    if (timedEvent_)
        timedEvent_->start();
    else
        engine::Log::error("StageButton '" + node()->path() + "': 沒有計時事件，紀錄沒有刪除");
    engine::Log::debug("刪除紀錄" + std::to_string(saveSlot));
}

}  // namespace game
