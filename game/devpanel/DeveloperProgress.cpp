/*
 * Translates the panel's choices into writes through PlayerPrefHelper. Drop-down options count
 * from 0 while chapters, stages and proofs count from 1, so options are range-checked first and
 * then shifted by one. The chapter presets share two helpers, one for stage states and one for
 * proofs, so that a chapter's status and its contents are set together. No state is kept here
 * between calls.
 */
#include "game/devpanel/DeveloperProgress.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/CatalogueShape.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ProofController.h"
#include "game/data/ToolsController.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

// Accepts 0 up to count - 1: with four chapters, 3 passes, while 4 and -1 are logged and refused.
// Callers return at once on false, before anything is written.
bool inRange(int value, int count, const char* what) {
    if (value >= 0 && value < count)
        return true;
    engine::Log::warning(std::string("開發面板：") + what + " 選項 " + std::to_string(value) +
                         " 不在清單內，未寫入任何資料");
    return false;
}

// Stages 1-3 replayable and the presentation played: a chapter the player went through.
void markStagesPlayedThrough(int chapter) {
    // Stops one short of the last stage, which is the presentation and gets Done instead of
    // Playable.
    for (int stage = 1; stage < CatalogueShape::kStagesPerChapter; ++stage)
        P::SetStageStatus(chapter, stage, StageStatus::Playable);
    P::SetStageStatus(chapter, CatalogueShape::kStagesPerChapter, StageStatus::Done);
}

void establishEveryProof(int chapter) {
    // The count comes from the chapter's own proof list, so chapters may have different numbers of
    // proofs.
    const int count = static_cast<int>(ProofController::CaseFor(chapter).size());
    for (int proof = 1; proof <= count; ++proof)
        P::SetProofStatus(chapter, proof, ProofStatus::Correct);
}

// The default stands for special cards, so the type has to be checked before this is called.
int cardCount(int typeOption) {
    switch (typeOption) {
        case 0:
            return CatalogueShape::kGoldenCount;
        case 1:
            return CatalogueShape::kMedalCount;
        default:
            return CatalogueShape::kSpecialCount;
    }
}

}  // namespace

void DeveloperProgress::SetEXP(int EXP) {
    P::SetExp(EXP);
    for (const Tool& tool : ToolsController::ToolArray()) {
        // Only Unlock, the bought state, survives. An Unlockable tool also drops to Lock, even if
        // the new experience would still allow it.
        if (P::GetToolStatus(tool.ID) != ToolItemStatus::Unlock)
            P::SetToolStatus(tool.ID, ToolItemStatus::Lock);
    }
}

void DeveloperProgress::SetTickets(int TICKETS) {
    P::SetTickets(TICKETS);
    // Reads the value back, so the log shows what the store returns and not just what was asked
    // for.
    engine::Log::info("目前票數：" + std::to_string(P::GetTickets()));
}

void DeveloperProgress::SetCoin(int COIN) {
    P::SetGameCoin(COIN);
}

void DeveloperProgress::UpdateProof(int chapterOption, int proofOption, int statusOption) {
    if (!inRange(chapterOption, CatalogueShape::kChapterCount, "章節"))
        return;
    const int chapter = chapterOption + 1;
    const auto proofs = ProofController::CaseFor(chapter);
    // The chapter is checked before its proofs are fetched, and the proof option before it is used
    // as an index below.
    if (!inRange(proofOption, static_cast<int>(proofs.size()), "證物") ||
        !inRange(statusOption, 5, "證物狀態"))
        return;
    // Notes are addressed by the ProofID in the record, proof states by the 1-based place in the
    // chapter's list. Option 0 therefore writes proof 1, but the note of whatever ProofID the
    // first record carries.
    const int noteNum = proofs[static_cast<std::size_t>(proofOption)].ProofID;
    switch (statusOption) {
        case 0:
            P::SetNote(chapter, noteNum, NoteStatus::Success);
            break;
        case 1:
            P::SetNote(chapter, noteNum, NoteStatus::Failure);
            break;
        case 2:
            P::SetNote(chapter, noteNum, NoteStatus::Undo);
            break;
        case 3:
            P::SetProofStatus(chapter, proofOption + 1, ProofStatus::Correct);
            break;
        default:
            P::SetProofStatus(chapter, proofOption + 1, ProofStatus::False);
            break;
    }
}

void DeveloperProgress::UpdateCard(int typeOption, int cardID, int getStatusOption) {
    // The order matters: || stops at a bad type, so cardCount never sees one. Each type has its
    // own ID range.
    if (!inRange(typeOption, 3, "卡片種類") || !inRange(cardID, cardCount(typeOption), "卡片"))
        return;
    const IllustrationItemStatus status =
        getStatusOption == 0 ? IllustrationItemStatus::Unlock : IllustrationItemStatus::Lock;
    switch (typeOption) {
        case 0:
            P::SetGoldenStatus(cardID, status);
            break;
        case 1:
            P::SetMedalStatus(cardID, status);
            break;
        default:
            P::SetSpecialStatus(cardID, status);
            break;
    }
}

void DeveloperProgress::UpdateChapterLock(int chapterOption, int statusOption) {
    if (!inRange(chapterOption, CatalogueShape::kChapterCount, "章節") ||
        !inRange(statusOption, 3, "章節狀態"))
        return;
    const int chapter = chapterOption + 1;
    // Locking and completing touch only the chapter's status; its stages and proofs stay as they
    // are.
    if (statusOption == 0) {
        P::SetChapterStatus(chapter, ChapterStatus::Lock);
        return;
    }
    if (statusOption == 2) {
        P::SetChapterStatus(chapter, ChapterStatus::Complete);
        return;
    }
    establishEveryProof(chapter);
    // For chapter 3, chapter 3 becomes Done and chapters 2 and 1 Complete, and all three get their
    // stages marked as played. Proofs are established for chapter 3 alone, and later chapters keep
    // their status.
    for (int c = chapter; c >= 1; --c) {
        const bool current = c == chapter;
        P::SetChapterStatus(c, current ? ChapterStatus::Done : ChapterStatus::Complete);
        engine::Log::debug(std::to_string(c));
        engine::Log::debug(std::to_string(c) + (current ? "解鎖" : "破案"));
        markStagesPlayedThrough(c);
    }
}

void DeveloperProgress::LevelLock() {
    P::SetChapterStatus(1, ChapterStatus::Done);
    P::SetChapterStatus(2, ChapterStatus::Playing);
    markStagesPlayedThrough(1);
    establishEveryProof(1);
    engine::Log::debug("No Level Lock");
}

// Same result as UpdateChapterLock(1, 1), except that chapter 1's proofs are established too.
void DeveloperProgress::LevelLockCH2() {
    P::SetChapterStatus(1, ChapterStatus::Complete);
    P::SetChapterStatus(2, ChapterStatus::Done);
    for (int chapter = 1; chapter <= 2; ++chapter) {
        markStagesPlayedThrough(chapter);
        establishEveryProof(chapter);
    }
    engine::Log::debug("No Level Lock");
}

void DeveloperProgress::GameReset() {
    if (engine::Prefs::current().eraseAll())
        engine::Log::info("開發面板：已清除所有進度");
    else
        engine::Log::error("開發面板：清除進度失敗");
}

}  // namespace game
