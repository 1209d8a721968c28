/*
 * Works out a stage button's look from its arguments alone, without touching the store or the
 * screen. decide() first sets what does not depend on the chapter's status, stops there for a
 * locked chapter, and otherwise passes the look on to the book or the stage rules, which may
 * replace the lock state already chosen.
 */
#include "game/play/StageButtonLook.h"

namespace game {
namespace {

void decideEvidenceBook(ChapterStatus chapter, StageButtonLook& look) {
    switch (chapter) {
        case ChapterStatus::Complete:
            look.interactable = true;
            look.action = StageButtonLook::Action::LoadStageProof;
            break;
        case ChapterStatus::Done:
            look.lock = StageButtonLook::Lock::Hide;
            look.interactable = true;
            look.action = StageButtonLook::Action::LoadStageProof;
            break;
        case ChapterStatus::Playing:
            look.interactable = false;
            look.lock = StageButtonLook::Lock::Show;
            break;
        // decide() returns before calling this for a locked chapter.
        case ChapterStatus::Lock:
            break;
    }
}

void decideStage(int StageNum, int Tickets, const StageButtonProgress& progress,
                 StageButtonLook& look) {
    if (progress.stage == StageStatus::Lock) {
        // The first stage opens itself: with Tickets at 3 it becomes pressable at price 3, while a
        // locked stage 2 is disabled and shows its lock.
        if (StageNum == 1) {
            look.writePlayable = true;
            look.interactable = true;
            look.action = StageButtonLook::Action::PlayThisStage;
            look.price = Tickets;
        } else {
            look.interactable = false;
            look.lock = StageButtonLook::Lock::Show;
        }
        return;
    }
    look.showNoteTip = progress.chapter == ChapterStatus::Done && progress.noteTip == 1;
    look.interactable = true;
    look.action = StageButtonLook::Action::PlayThisStage;
    // A stage in progress was paid for when it was started; a done one costs its price again.
    look.price = progress.stage == StageStatus::Reading ? 0 : Tickets;
}

}  // namespace

StageButtonLook StageButtonLook::decide(bool isPresentation, int StageNum, int Tickets,
                                        const StageButtonProgress& progress) {
    StageButtonLook look;
    look.showPresentation = isPresentation;
    if (!isPresentation)
        look.stageText = std::to_string(StageNum);
    // Compared with the number inside the chapter, not the catalogue index: a stored 3 marks the
    // button whose StageNum is 3.
    if (progress.nowStageID == StageNum) {
        look.showRed = true;
        look.lock = Lock::Hide;
    }
    if (progress.chapter == ChapterStatus::Lock)
        return look;
    if (StageNum == kEvidenceBook)
        decideEvidenceBook(progress.chapter, look);
    else
        decideStage(StageNum, Tickets, progress, look);
    return look;
}

}  // namespace game
