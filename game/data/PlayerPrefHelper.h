#pragma once

#include <string>
#include <string_view>

#include "game/data/ChapterStatus.h"
#include "game/data/GameTiming.h"
#include "game/data/IllustrationItemStatus.h"
#include "game/data/NoteStatus.h"
#include "game/data/ProofStatus.h"
#include "game/data/StageStatus.h"
#include "game/data/ToolBagStatus.h"
#include "game/data/ToolItemStatus.h"

namespace game {

// The one gateway to the player's progress in the preferences store. Every getter reads the
// store (nothing is cached) and every setter writes it as one committed transaction before
// returning. A composite key is the base text, the first number in decimal, and for two
// numbers the separator and the second number: "STAGESTATUS1_2", "NOTE2-3", "PROOFSTATUS4__5".
class PlayerPrefHelper {
  public:
    static constexpr std::string_view Tickets = "TICKETS";
    static constexpr std::string_view slot8Choice = "SLOT8CHOICE";
    static constexpr std::string_view GameCoin = "GAMECOIN";
    static constexpr std::string_view Exp = "EXP";
    static constexpr std::string_view Level = "LEVEL";
    static constexpr std::string_view NowStageID = "STAGEID";
    static constexpr std::string_view NoteTip = "NOTETIP";
    static constexpr std::string_view NowBag = "NOWBAG";
    static constexpr std::string_view Note = "NOTE";
    static constexpr std::string_view Background = "BACKGROUND";
    static constexpr std::string_view GameTiming = "GAMETIMING";
    static constexpr std::string_view ChapterStatus = "CHAPTERSTATUS";
    static constexpr std::string_view StageStatus = "STAGESTATUS";
    static constexpr std::string_view FirstClickPlay = "FIRSTCLICKPLAY";
    static constexpr std::string_view FirstPlayStatus = "FIRSTPLAYSTATUS";
    static constexpr std::string_view ProofStatus = "PROOFSTATUS";
    static constexpr std::string_view GoldenUnlock = "GOLDENUNLOCK";
    static constexpr std::string_view MedalUnlock = "MEDALUNLOCK";
    static constexpr std::string_view SpecialUnlock = "SPECIALUNLOCK";
    static constexpr std::string_view ToolUnlock = "TOOLUNLOCK";
    static constexpr std::string_view ToolCount = "TOOLCOUNT";
    static constexpr std::string_view ToolBag = "TOOLBAG";
    static constexpr std::string_view ToolBagStatus = "TOOLBAGSTATUS";

    static void SetTickets(int TicketNum);
    static int GetTickets();
    static void SetSlot8Choice(std::string_view m_Choice);
    static std::string GetSlot8Choice();
    static void SetGameCoin(int coin);
    static int GetGameCoin();
    static void SetExp(int exp);
    static int GetExp();
    static void SetLevel(int lv);
    static int GetLevel();
    // The second argument is the stage number within the chapter (1-4), not a stage id.
    static void SetNowStageID(int chapter, int stageID);
    static int GetNowStageID(int chapter);
    static void SetNoteTip(int stageID, int Tip);
    static int GetNoteTip(int stageID);
    static void SetNowBag(int bag);
    static int GetNowBag();
    static void SetNote(int chapter, int noteNum, game::NoteStatus mStatus);
    static game::NoteStatus GetNote(int chapter, int noteNum);
    static void SetBackground(int bgNUM);
    static int GetBackground();
    static void SetGameTiming(game::GameTiming mStatus);
    static game::GameTiming GetGameTiming();
    static void SetChapterStatus(int Chapter, game::ChapterStatus mStatus);
    static game::ChapterStatus GetChapterStatus(int Chapter);
    static void SetStageStatus(int Chapter, int stageNum, game::StageStatus mStatus);
    static game::StageStatus GetStageStatus(int Chapter, int stageNum);
    static void SetFirstClickPlay(int Chapter, int stageNum, int mStatus);
    static int GetFirstClickPlay(int Chapter, int stageNum);
    static void SetFirstPlayStatus(int Chapter, int stageNum, int mStatus);
    static int GetFirstPlayStatus(int Chapter, int stageNum);
    static void SetProofStatus(int chapterNum, int ProofNum, game::ProofStatus mStatus);
    static game::ProofStatus GetProofStatus(int chapterNum, int ProofNum);
    static void SetGoldenStatus(int mID, IllustrationItemStatus mStatus);
    static IllustrationItemStatus GetGoldenStatus(int mID);
    static void SetMedalStatus(int mID, IllustrationItemStatus mStatus);
    static IllustrationItemStatus GetMedalStatus(int mID);
    static void SetSpecialStatus(int mID, IllustrationItemStatus mStatus);
    static IllustrationItemStatus GetSpecialStatus(int mID);
    static void SetToolStatus(int mID, ToolItemStatus mStatus);
    static ToolItemStatus GetToolStatus(int mID);
    // Adds one unit when Buy is true, takes one away otherwise; the count is not bounded.
    static void SetToolCount(int mID, bool Buy);
    static int GetToolCount(int mID);
    static void SetToolBag(int BagID, int ToolID);
    static int GetToolBag(int BagID);
    static void SetToolBagStatus(int BagID, game::ToolBagStatus mStatus);
    static game::ToolBagStatus GetToolBagStatus(int BagID);
};

}  // namespace game
