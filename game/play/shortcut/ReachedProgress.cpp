/*
 * Fills in saved progress from the bottom up: the chapters below the target, then the stages below
 * it in its own chapter, then the target itself. Its writes go through PlayerPrefHelper, and
 * stages after the target are left as they were.
 */
#include "game/play/shortcut/ReachedProgress.h"

#include "game/data/CaseCatalogue.h"
#include "game/data/CatalogueShape.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ProofController.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

// A stage played to its end: done, rewarded once, its notes answered right.
void playedThrough(int chapter, int stage) {
    P::SetStageStatus(chapter, stage, StageStatus::Done);
    P::SetFirstClickPlay(chapter, stage, 1);
    P::SetFirstPlayStatus(chapter, stage, 1);
    // The chapter's last stage gets its status and first-play marks but no notes.
    if (stage == CatalogueShape::kStagesPerChapter)
        return;
    // Chapters and stages count from 1: with 5 stages a chapter, chapter 2 stage 3 would be index
    // 5 * 1 + 3 - 1 = 7.
    const StageInfo& info = CaseCatalogue::StageInfoArray()[static_cast<std::size_t>(
        CatalogueShape::kStagesPerChapter * (chapter - 1) + stage - 1)];
    // Both ends are included and notes are saved one above their row: rows 3 to 5 mark notes 4, 5
    // and 6.
    for (int row = info.noteID_Start; row <= info.noteID_End; ++row)
        P::SetNote(chapter, row + 1, NoteStatus::Success);
}

}  // namespace

void giveProgressOnReaching(int chapter, int stage) {
    for (int solved = 1; solved < chapter; ++solved) {
        P::SetChapterStatus(solved, ChapterStatus::Complete);
        for (int s = 1; s <= CatalogueShape::kStagesPerChapter; ++s)
            playedThrough(solved, s);
        const int proofs = static_cast<int>(ProofController::CaseFor(solved).size());
        for (int proof = 1; proof <= proofs; ++proof)
            P::SetProofStatus(solved, proof, ProofStatus::Correct);
    }
    P::SetChapterStatus(chapter, ChapterStatus::Playing);
    for (int s = 1; s < stage; ++s)
        playedThrough(chapter, s);
    P::SetStageStatus(chapter, stage, StageStatus::Reading);
    P::SetFirstClickPlay(chapter, stage, 1);
    P::SetNowStageID(chapter, stage);
}

}  // namespace game
