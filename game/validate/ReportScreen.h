#pragma once

#include <string>
#include <vector>

#include "engine/layout/LayoutScan.h"

namespace game {

// One question or card of a case report as the screen writes it: the note it names
// (a question's answearNum, a card's contentNum; 0 when not written) and where.
struct ReportPiece {
    int note = 0;
    std::string where;  // "screens/stage1-4.yaml:26"
};

// What the case report of a presentation screen holds, read as the report reads it: the
// first `count` children of its ReportController's QuestTextRoot (each a ReportQuest) and of
// its ReportRoot (each a ReportContent), in child order. A child without the component is
// kept with note 0.
struct ReportScreen {
    bool found = false;  // the screen has a ReportController
    std::string where;   // where its ReportController is written
    std::vector<ReportPiece> questions;
    std::vector<ReportPiece> cards;
};

ReportScreen readReportScreen(const engine::ScannedLayout& layout, int count);

}  // namespace game
