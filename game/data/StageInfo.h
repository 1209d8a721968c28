#pragma once

#include <cstdint>
#include <string>

namespace game {

// One stage of the case catalogue; its stageID is 4 * (chapter - 1) + (stage - 1).
struct StageInfo {
    int32_t stageID = 0;
    std::string stageSign;
    int32_t chapter = 0;
    int32_t stage = 0;
    // The stage's note questions, as 0-based rows of the chapter's question table, inclusive.
    // The presentation stage has none; its range stays 0..0 and is never read.
    int32_t noteID_Start = 0;
    int32_t noteID_End = 0;
    // The case title as the chapter-end panel shows it; worded apart from Chapter.chapterName.
    std::string chapterName;
    std::string stageIntro;
    int32_t Tickets = 0;
    bool isChapterEnd = false;
};

}  // namespace game
