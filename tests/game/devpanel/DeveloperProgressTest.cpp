/*
 * Calls the developer shortcuts directly, without a screen, and checks what they leave in the
 * store. The arguments are list options counted from 0, whereas the chapters, stages and proofs
 * read back count from 1. Checking values alone cannot tell a default that was written from one
 * that was not, so several tests also count rows to prove how much was written.
 */
#include "game/devpanel/DeveloperProgress.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ProofController.h"
#include "tests/game/shell/StoreFixture.h"

namespace game {
namespace {

using P = PlayerPrefHelper;
using D = DeveloperProgress;

class DeveloperProgressTest : public test::StoreFixture {
  protected:
    int rowCount() {
        engine::Statement count = database->prepare("SELECT count(*) FROM prefs");
        count.step();
        return static_cast<int>(count.columnInt(0));
    }

    // A chapter played through has its first three stages Playable and only the last one Done.
    void expectPlayedThrough(int chapter) {
        for (int stage = 1; stage <= 3; ++stage)
            EXPECT_EQ(P::GetStageStatus(chapter, stage), StageStatus::Playable)
                << chapter << "-" << stage;
        EXPECT_EQ(P::GetStageStatus(chapter, 4), StageStatus::Done) << chapter << "-4";
    }

    // The number of proofs comes from the case itself, because it differs between chapters: seven
    // in the first, five in the third.
    void expectEveryProof(int chapter, ProofStatus status) {
        const int count = static_cast<int>(ProofController::CaseFor(chapter).size());
        for (int proof = 1; proof <= count; ++proof)
            EXPECT_EQ(P::GetProofStatus(chapter, proof), status) << chapter << "__" << proof;
    }
};

TEST_F(DeveloperProgressTest, ChapterStateOneOpensTheGameUpToThatChapter) {
    D::UpdateChapterLock(2, 1);

    EXPECT_EQ(P::GetChapterStatus(3), ChapterStatus::Done);
    EXPECT_EQ(P::GetChapterStatus(2), ChapterStatus::Complete);
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Complete);
    // Chapters after the chosen one are left as they were, here still at their defaults.
    EXPECT_EQ(P::GetChapterStatus(4), ChapterStatus::Lock);
    for (int chapter = 1; chapter <= 3; ++chapter)
        expectPlayedThrough(chapter);
    for (int stage = 1; stage <= 4; ++stage)
        EXPECT_EQ(P::GetStageStatus(4, stage), StageStatus::Lock);
    expectEveryProof(3, ProofStatus::Correct);
    // Only the chosen chapter's proofs are established.
    expectEveryProof(2, ProofStatus::False);
    // 3 chapters + 12 stages + 5 proofs of chapter 3.
    EXPECT_EQ(rowCount(), 3 + 12 + 5);
    EXPECT_TRUE(engine::Log::contains("3解鎖"));
    EXPECT_TRUE(engine::Log::contains("2破案"));
    EXPECT_TRUE(engine::Log::contains("1破案"));
}

TEST_F(DeveloperProgressTest, ChapterStatesZeroAndTwoTouchOnlyTheChapter) {
    D::UpdateChapterLock(1, 2);
    EXPECT_EQ(P::GetChapterStatus(2), ChapterStatus::Complete);
    D::UpdateChapterLock(1, 0);
    EXPECT_EQ(P::GetChapterStatus(2), ChapterStatus::Lock);
    // Both calls write the same key, so one row remains; a write to any stage or proof would add
    // more.
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DeveloperProgressTest, PresetShortcutsWriteTheirProgress) {
    D::LevelLock();
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Done);
    EXPECT_EQ(P::GetChapterStatus(2), ChapterStatus::Playing);
    expectPlayedThrough(1);
    expectEveryProof(1, ProofStatus::Correct);
    EXPECT_EQ(P::GetStageStatus(2, 1), StageStatus::Lock);
    EXPECT_EQ(engine::Log::count("No Level Lock"), 1u);

    // Runs on top of the first preset without emptying the store, so chapter 1 must move from Done
    // to Complete and chapter 2 from Playing to Done.
    D::LevelLockCH2();
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Complete);
    EXPECT_EQ(P::GetChapterStatus(2), ChapterStatus::Done);
    expectPlayedThrough(1);
    expectPlayedThrough(2);
    expectEveryProof(2, ProofStatus::Correct);
    EXPECT_EQ(P::GetChapterStatus(3), ChapterStatus::Lock);
    EXPECT_EQ(engine::Log::count("No Level Lock"), 2u);
}

TEST_F(DeveloperProgressTest, ProofStatusOptionsWriteNotesOrProofs) {
    // Index 2 is the third proof: its status is read under number 3, its note under its ProofID.
    const Proof& third = ProofController::CaseFor(2)[2];
    struct Case {
        int statusOption;
        NoteStatus note;
        ProofStatus proof;
    };
    // Options 0 and 1 show in the note and option 3 in the proof. Options 2 and 4 leave both
    // readings at their defaults, so only the row count of 1 shows that they write at all.
    const Case cases[] = {
        {0, NoteStatus::Success, ProofStatus::False}, {1, NoteStatus::Failure, ProofStatus::False},
        {2, NoteStatus::Undo, ProofStatus::False},    {3, NoteStatus::Undo, ProofStatus::Correct},
        {4, NoteStatus::Undo, ProofStatus::False},
    };
    for (const Case& c : cases) {
        // Each option starts from an empty store, or the row of the one before would be counted
        // too.
        store->eraseAll();
        D::UpdateProof(1, 2, c.statusOption);
        EXPECT_EQ(P::GetNote(2, third.ProofID), c.note) << "option " << c.statusOption;
        EXPECT_EQ(P::GetProofStatus(2, 3), c.proof) << "option " << c.statusOption;
        EXPECT_EQ(rowCount(), 1) << "option " << c.statusOption;
    }
}

TEST_F(DeveloperProgressTest, CardStateUnlocksOnOptionZeroAndLocksOtherwise) {
    // The arguments are the type, the card and the state: types 0, 1 and 2 are golden, medal and
    // special, and card ids are used unshifted.
    D::UpdateCard(0, 3, 0);
    D::UpdateCard(1, 5, 0);
    D::UpdateCard(2, 0, 0);
    EXPECT_EQ(P::GetGoldenStatus(3), IllustrationItemStatus::Unlock);
    EXPECT_EQ(P::GetMedalStatus(5), IllustrationItemStatus::Unlock);
    EXPECT_EQ(P::GetSpecialStatus(0), IllustrationItemStatus::Unlock);
    D::UpdateCard(1, 5, 1);
    EXPECT_EQ(P::GetMedalStatus(5), IllustrationItemStatus::Lock);
}

TEST_F(DeveloperProgressTest, OptionsOutsideTheirListsWriteNothing) {
    // Each of the seven calls has one option out of range and the rest valid, so each check is met
    // on its own: chapters go from 0 to 3, chapter states from 0 to 2, proof states from 0 to 4
    // and card types from 0 to 2. Each call must log one line.
    D::UpdateChapterLock(4, 1);
    D::UpdateChapterLock(-1, 0);
    D::UpdateChapterLock(0, 3);
    D::UpdateProof(0, 7, 0);  // chapter 1 has seven proofs, 0..6
    D::UpdateProof(0, 0, 5);
    D::UpdateCard(3, 0, 0);
    D::UpdateCard(2, 4, 0);  // four special cards, 0..3
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(engine::Log::count("不在清單內"), 7u);
}

TEST_F(DeveloperProgressTest, ExperienceRelocksEveryToolNotYetBought) {
    // Unlock survives the change of experience, while Unlockable falls back to Lock. Tool 2 was
    // never written and reads as Lock either way.
    P::SetToolStatus(0, ToolItemStatus::Unlock);
    P::SetToolStatus(1, ToolItemStatus::Unlockable);
    D::SetEXP(40);
    EXPECT_EQ(P::GetExp(), 40);
    EXPECT_EQ(P::GetToolStatus(0), ToolItemStatus::Unlock);
    EXPECT_EQ(P::GetToolStatus(1), ToolItemStatus::Lock);
    EXPECT_EQ(P::GetToolStatus(2), ToolItemStatus::Lock);
}

TEST_F(DeveloperProgressTest, GameResetGivesAFreshInstallation) {
    D::SetTickets(9);
    D::SetCoin(120);
    D::LevelLockCH2();
    D::GameReset();
    // With no rows left, the values below come from the getters' defaults and not from anything
    // the reset stored.
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(P::GetTickets(), 2);
    EXPECT_EQ(P::GetGameCoin(), 0);
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Lock);
    EXPECT_EQ(P::GetStageStatus(1, 4), StageStatus::Lock);
}

}  // namespace
}  // namespace game
