#pragma once

namespace game {

// What the developer panel writes into the progress store, one function per control. The
// option arguments are the drop-down option indices as the panel shows them (chapter
// options 0..3 stand for chapters 1..4). An option outside its list is logged and writes
// nothing; anything inside is written as asked, even values normal play never produces.
class DeveloperProgress {
  public:
    // Stores the experience, then every tool not yet bought goes back to Lock, so the tool
    // screen works its state out again from the player's level.
    static void SetEXP(int EXP);
    static void SetTickets(int TICKETS);
    static void SetCoin(int COIN);

    // statusOption: 0 note Success, 1 note Failure, 2 note Undo (for the note that the proof
    // answers), 3 proof Correct, 4 proof False.
    static void UpdateProof(int chapterOption, int proofOption, int statusOption);
    // typeOption: 0 golden, 1 medal, 2 special; getStatusOption 0 unlocks, others lock.
    static void UpdateCard(int typeOption, int cardID, int getStatusOption);
    // statusOption: 0 lock the chapter, 1 open the game up to it (earlier chapters solved,
    // this one played through with every proof established), 2 mark it complete.
    static void UpdateChapterLock(int chapterOption, int statusOption);

    // Chapter 1 played through, chapter 2 open.
    static void LevelLock();
    // Chapters 1 and 2 played through, chapter 1 solved.
    static void LevelLockCH2();

    // Erases every key of the preferences store: the next read is a fresh installation.
    static void GameReset();
};

}  // namespace game
