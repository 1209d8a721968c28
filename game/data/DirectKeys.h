#pragma once

#include <string>
#include <string_view>

#include "game/data/RateRequestStatus.h"

namespace game {

// The few entries that screens write into the preferences store themselves, beside the
// progress that PlayerPrefHelper keeps. Same store, same rule: each write is committed
// before the call returns.
class DirectKeys {
  public:
    static constexpr std::string_view AskStoreRequest = "AskStoreRequest";
    static constexpr std::string_view ChapterEnd = "ChapterEnd";

    // "Level_" + chapter + "_" + stage, e.g. "Level_2_3": names a stage in analytics events
    // and in the once-only choice keys.
    static std::string LevelString(int chapter, int stage);
    // levelString + "_Selection: " + code: set to 1 once the coins of that choice were paid.
    static std::string SelectionKey(std::string_view levelString, std::string_view choiceCode);

    // Absent reads as Hide.
    static RateRequestStatus GetAskStoreRequest();
    static void SetAskStoreRequest(RateRequestStatus status);

    // 1 once a case presentation has ended, whatever its result; 0 before.
    static int GetChapterEnd();
    static void SetChapterEnd(int value);

    // A once-only choice key (any of the two kinds the dialogue code builds) holds 1 once paid.
    static bool GetSelectionPaid(std::string_view selectionKey);
    static void SetSelectionPaid(std::string_view selectionKey);
};

}  // namespace game
