/*
 * Keeps the player's progress as separate entries of the current preferences store, with a setter
 * and a getter for each kind of entry. Plain numbers go straight to the store, while states pass
 * through writeStatus and readStatus, which turn an enumeration into its integer and check it on
 * the way back. Entries that exist per chapter, stage, card or bag get their names from the key
 * helpers, so setter and getter have to build them the same way. No setter updates another kind of
 * entry, and no value is cached here.
 */
#include "game/data/PlayerPrefHelper.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace game {
namespace {

engine::PrefsStore& store() {
    return engine::Prefs::current();
}

std::string key(std::string_view base, int number) {
    return std::string(base) + std::to_string(number);
}

// The separator keeps number pairs apart: with "-", 1 and 12 end in "1-12" and 11 and 2 in "11-2",
// where both would be "112" without it. Separators differ between kinds of entry and belong to the
// stored names, so changing one would make saved progress read as absent.
std::string key(std::string_view base, int first, std::string_view separator, int second) {
    return key(base, first) + std::string(separator) + std::to_string(second);
}

// A status outside its enumeration can only come from an edited or damaged store; the
// screens then see the default instead of a value they cannot show.
template <typename Status>
Status readStatus(const std::string& fullKey, Status last) {
    // Each Status type has its own set, since this is a template. A bad key is warned about once
    // per run, however often a screen reads it.
    static std::set<std::string> reported;
    const int value = store().getInt(fullKey, 0);
    // `last` has to be the highest member of the enumeration: with NoteStatus::Failure, 0 to 2
    // pass and 3 gives the default.
    if (value >= 0 && value <= static_cast<int>(last))
        return static_cast<Status>(value);
    if (reported.insert(fullKey).second) {
        engine::Log::warning("進度資料 " + fullKey + " 的值 " + std::to_string(value) +
                             " 不是有效的狀態，改用預設值");
    }
    // The zero value, the same state an absent entry reads as.
    return Status{};
}

template <typename Status>
void writeStatus(const std::string& fullKey, Status status) {
    store().setInt(fullKey, static_cast<int>(status));
}

}  // namespace

void PlayerPrefHelper::SetTickets(int TicketNum) {
    store().setInt(Tickets, TicketNum);
}
int PlayerPrefHelper::GetTickets() {
    // A new player has 2 tickets, as this default applies until the first SetTickets.
    return store().getInt(Tickets, 2);
}

void PlayerPrefHelper::SetSlot8Choice(std::string_view m_Choice) {
    store().setText(slot8Choice, m_Choice);
}
std::string PlayerPrefHelper::GetSlot8Choice() {
    return store().getText(slot8Choice);
}

// Stores the new total, not a change. Buying a medal card at -8 with 20 coins therefore means
// reading 20 and storing 12.
void PlayerPrefHelper::SetGameCoin(int coin) {
    store().setInt(GameCoin, coin);
}
int PlayerPrefHelper::GetGameCoin() {
    return store().getInt(GameCoin, 0);
}

void PlayerPrefHelper::SetExp(int exp) {
    store().setInt(Exp, exp);
}
int PlayerPrefHelper::GetExp() {
    return store().getInt(Exp, 0);
}

void PlayerPrefHelper::SetLevel(int lv) {
    store().setInt(Level, lv);
}
int PlayerPrefHelper::GetLevel() {
    return store().getInt(Level, 1);
}

void PlayerPrefHelper::SetNowStageID(int chapter, int stageID) {
    store().setInt(key(NowStageID, chapter), stageID);
}
int PlayerPrefHelper::GetNowStageID(int chapter) {
    return store().getInt(key(NowStageID, chapter), 0);
}

void PlayerPrefHelper::SetNoteTip(int stageID, int Tip) {
    // The stageID is enough without a chapter, as it runs through all chapters from 0 to 15.
    store().setInt(key(NoteTip, stageID), Tip);
}
int PlayerPrefHelper::GetNoteTip(int stageID) {
    return store().getInt(key(NoteTip, stageID), 0);
}

void PlayerPrefHelper::SetNowBag(int bag) {
    store().setInt(NowBag, bag);
}
int PlayerPrefHelper::GetNowBag() {
    return store().getInt(NowBag, 2);
}

void PlayerPrefHelper::SetNote(int chapter, int noteNum, game::NoteStatus mStatus) {
    writeStatus(key(Note, chapter, "-", noteNum), mStatus);
}
game::NoteStatus PlayerPrefHelper::GetNote(int chapter, int noteNum) {
    return readStatus(key(Note, chapter, "-", noteNum), game::NoteStatus::Failure);
}

void PlayerPrefHelper::SetBackground(int bgNUM) {
    store().setInt(Background, bgNUM);
}
int PlayerPrefHelper::GetBackground() {
    return store().getInt(Background, 0);
}

void PlayerPrefHelper::SetGameTiming(game::GameTiming mStatus) {
    // Inside the class the plain name GameTiming is the key constant, which hides the enumeration;
    // hence game::GameTiming for the type. ChapterStatus, StageStatus, ProofStatus and
    // ToolBagStatus work alike.
    writeStatus(std::string(GameTiming), mStatus);
}
game::GameTiming PlayerPrefHelper::GetGameTiming() {
    return readStatus(std::string(GameTiming), game::GameTiming::Presentation);
}

void PlayerPrefHelper::SetChapterStatus(int Chapter, game::ChapterStatus mStatus) {
    writeStatus(key(ChapterStatus, Chapter), mStatus);
}
game::ChapterStatus PlayerPrefHelper::GetChapterStatus(int Chapter) {
    return readStatus(key(ChapterStatus, Chapter), game::ChapterStatus::Complete);
}

void PlayerPrefHelper::SetStageStatus(int Chapter, int stageNum, game::StageStatus mStatus) {
    writeStatus(key(StageStatus, Chapter, "_", stageNum), mStatus);
}
game::StageStatus PlayerPrefHelper::GetStageStatus(int Chapter, int stageNum) {
    return readStatus(key(StageStatus, Chapter, "_", stageNum), game::StageStatus::Done);
}

void PlayerPrefHelper::SetFirstClickPlay(int Chapter, int stageNum, int mStatus) {
    store().setInt(key(FirstClickPlay, Chapter, "_", stageNum), mStatus);
}
int PlayerPrefHelper::GetFirstClickPlay(int Chapter, int stageNum) {
    return store().getInt(key(FirstClickPlay, Chapter, "_", stageNum), 0);
}

void PlayerPrefHelper::SetFirstPlayStatus(int Chapter, int stageNum, int mStatus) {
    store().setInt(key(FirstPlayStatus, Chapter, "_", stageNum), mStatus);
}
int PlayerPrefHelper::GetFirstPlayStatus(int Chapter, int stageNum) {
    return store().getInt(key(FirstPlayStatus, Chapter, "_", stageNum), 0);
}

void PlayerPrefHelper::SetProofStatus(int chapterNum, int ProofNum, game::ProofStatus mStatus) {
    writeStatus(key(ProofStatus, chapterNum, "__", ProofNum), mStatus);
}
game::ProofStatus PlayerPrefHelper::GetProofStatus(int chapterNum, int ProofNum) {
    return readStatus(key(ProofStatus, chapterNum, "__", ProofNum), game::ProofStatus::Correct);
}

void PlayerPrefHelper::SetGoldenStatus(int mID, IllustrationItemStatus mStatus) {
    // IDs start from 0 in each card type, so only the key base separates golden 0 from medal 0.
    writeStatus(key(GoldenUnlock, mID), mStatus);
}
IllustrationItemStatus PlayerPrefHelper::GetGoldenStatus(int mID) {
    return readStatus(key(GoldenUnlock, mID), IllustrationItemStatus::Buy);
}

void PlayerPrefHelper::SetMedalStatus(int mID, IllustrationItemStatus mStatus) {
    writeStatus(key(MedalUnlock, mID), mStatus);
}
IllustrationItemStatus PlayerPrefHelper::GetMedalStatus(int mID) {
    return readStatus(key(MedalUnlock, mID), IllustrationItemStatus::Buy);
}

void PlayerPrefHelper::SetSpecialStatus(int mID, IllustrationItemStatus mStatus) {
    writeStatus(key(SpecialUnlock, mID), mStatus);
}
IllustrationItemStatus PlayerPrefHelper::GetSpecialStatus(int mID) {
    return readStatus(key(SpecialUnlock, mID), IllustrationItemStatus::Buy);
}

void PlayerPrefHelper::SetToolStatus(int mID, ToolItemStatus mStatus) {
    writeStatus(key(ToolUnlock, mID), mStatus);
}
ToolItemStatus PlayerPrefHelper::GetToolStatus(int mID) {
    return readStatus(key(ToolUnlock, mID), ToolItemStatus::Unlock);
}

// Changes the count by one instead of setting it: true takes 3 to 4, false takes 3 to 2. An absent
// entry counts from 0.
void PlayerPrefHelper::SetToolCount(int mID, bool Buy) {
    // Widened so that a count already at the edge of 32 bits stays there instead of wrapping.
    const std::int64_t next = std::int64_t{GetToolCount(mID)} + (Buy ? 1 : -1);
    store().setInt(key(ToolCount, mID),
                   static_cast<int>(std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX)));
}
int PlayerPrefHelper::GetToolCount(int mID) {
    return store().getInt(key(ToolCount, mID), 0);
}

void PlayerPrefHelper::SetToolBag(int BagID, int ToolID) {
    store().setInt(key(ToolBag, BagID), ToolID);
}
int PlayerPrefHelper::GetToolBag(int BagID) {
    // An unset bag reads as 0, which is also the ID of the first tool, so the ID alone cannot tell
    // the two apart.
    return store().getInt(key(ToolBag, BagID), 0);
}

void PlayerPrefHelper::SetToolBagStatus(int BagID, game::ToolBagStatus mStatus) {
    // Held under its own key, so a change of tool and a change of state are two separate writes.
    writeStatus(key(ToolBagStatus, BagID), mStatus);
}
game::ToolBagStatus PlayerPrefHelper::GetToolBagStatus(int BagID) {
    return readStatus(key(ToolBagStatus, BagID), game::ToolBagStatus::Equiped);
}

}  // namespace game
