/*
 * Draws a chapter header from the chapter's stored status and animates its entry open and shut.
 * onCreate passes the status to ChapterHeaderLook::decide and applies the look it returns. After
 * that, ClickChapter alternates between unfold and fold: mIsOpen picks the direction, and mIsAnim
 * holds off further clicks until the tween that carries the release callback completes.
 */
#include "game/play/ChapterAnimController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/ChapterHeaderLook.h"
#include "game/play/LevelController.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

// Skips an unset node, so a header can be built without some of its parts.
void setActive(const engine::Handle<engine::Node>& node, bool active) {
    if (node)
        node->setActive(active);
}

}  // namespace

const engine::ComponentType& ChapterAnimController::Type() {
    static const engine::ComponentType type =
        engine::describe<ChapterAnimController>("ChapterAnimController")
            .field("chapterID", &ChapterAnimController::chapterID)
            .field("ChapterItem", &ChapterAnimController::ChapterItem)
            .field("StageItem", &ChapterAnimController::StageItem)
            .field("LockPanel", &ChapterAnimController::LockPanel)
            .field("DoneStage", &ChapterAnimController::DoneStage)
            .field("Arrow", &ChapterAnimController::Arrow)
            .op("ClickChapter", &ChapterAnimController::ClickChapter);
    return type;
}
ENGINE_REGISTER_COMPONENT(ChapterAnimController);

engine::Button* ChapterAnimController::button() const {
    return node()->getComponent<engine::Button>();
}

void ChapterAnimController::onCreate() {
    const auto& chapters = LevelController::ChapterArray();
    if (chapterID < 0 || chapterID >= static_cast<int>(chapters.size())) {
        engine::Log::error("ChapterAnimController '" + node()->path() + "': chapterID " +
                           std::to_string(chapterID) + " 不是 0 到 3，章節保持原樣");
        return;
    }
    // Statuses are stored by chapter number while chapterID is only an array index, so the number
    // is taken from the array entry.
    const int chapter = chapters[static_cast<std::size_t>(chapterID)].chapter;
    const ChapterStatus status = PlayerPrefHelper::GetChapterStatus(chapter);
    const ChapterHeaderLook look = ChapterHeaderLook::decide(chapter, status);
    switch (look.kind) {
        case ChapterHeaderLook::Kind::Open:
            setActive(LockPanel, false);
            if (engine::Button* header = button())
                header->setInteractable(true);
            setActive(Arrow, true);
            // The done mark is switched on here but not off, so for an unfinished chapter it keeps
            // the state it has in the screen data.
            if (look.showDone)
                setActive(DoneStage, true);
            break;
        case ChapterHeaderLook::Kind::FirstRun:
            // The stage buttons created after this header see chapter 1 open at once; the
            // header itself shows as open from the next visit on.
            PlayerPrefHelper::SetChapterStatus(1, ChapterStatus::Playing);
            break;
        case ChapterHeaderLook::Kind::Locked:
            if (engine::Button* header = button())
                header->setInteractable(false);
            setActive(LockPanel, true);
            break;
    }
}

void ChapterAnimController::ClickChapter() {
    if (mIsAnim)
        return;
    if (mIsOpen)
        fold();
    else
        unfold();
}

// Clears the click lock when the fold or unfold that holds it ends, if the header still exists.
std::function<void()> ChapterAnimController::clickLockRelease() {
    // The callback holds a handle instead of a plain this pointer because the tween can end after
    // the header is gone; the handle then tests false and nothing is written.
    const engine::Handle<ChapterAnimController> self(this);
    return [self] {
        if (self)
            self->mIsAnim = false;
    };
}

void ChapterAnimController::fold() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    mIsAnim = true;
    engine::TweenSystem& tweens = engine::tweens(*world());
    const auto release = clickLockRelease();
    if (Arrow)
        tweens.rotateTo(Arrow.get(), {180, 0, 0}, 1);
    // The size tween carries the lock because it ends after the stage move: 0.05 + 0.45 = 0.5 s
    // against 0.35 s. The arrow's one-second turn is not waited for.
    if (ChapterItem) {
        tweens.sizeTo(ChapterItem.get(), {1125, kFoldedHeight}, 0.45f)
            .delay(0.05f)
            .ease(engine::Ease::InQuad)
            .onComplete(release);
    } else {
        // Without this node no tween would call release, and a lock left set would drop all later
        // clicks.
        mIsAnim = false;
    }
    if (StageItem) {
        // The target is relative to the current position: a stage at y 100 unfolds to -140 and
        // folds back to 100. Starting from a half-finished move would shift the resting place,
        // which is why clicks are locked out meanwhile.
        const float y = StageItem->localPosition().y;
        tweens.moveLocalY(StageItem.get(), y + kStageDrop, 0.35f).ease(engine::Ease::OutQuad);
    }
    // Changes as soon as the tweens start, not when they end; the lock keeps clicks from acting on
    // it too early.
    mIsOpen = false;
}

void ChapterAnimController::unfold() {
    SoundManager::Play(&SoundManager::ChapterAnim);
    mIsAnim = true;
    engine::TweenSystem& tweens = engine::tweens(*world());
    const auto release = clickLockRelease();
    if (Arrow)
        tweens.rotateTo(Arrow.get(), {0, 0, 0}, 1);
    if (ChapterItem)
        tweens.sizeTo(ChapterItem.get(), {1125, kOpenHeight}, 0.35f).ease(engine::Ease::OutQuad);
    // Here the stage move carries the lock, as it outlasts the size tween: 0.5 s with its delay
    // against 0.35 s.
    if (StageItem) {
        const float y = StageItem->localPosition().y;
        tweens.moveLocalY(StageItem.get(), y - kStageDrop, 0.45f)
            .delay(0.05f)
            .ease(engine::Ease::InQuad)
            .onComplete(release);
    } else {
        mIsAnim = false;
    }
    mIsOpen = true;
}

}  // namespace game
