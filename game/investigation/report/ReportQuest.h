#pragma once

#include "engine/core/Component.h"

namespace game {

// One question of the case report: a text under the report's question root. Question i
// (from 0) is the quest "report00" + (i + 1).
class ReportQuest : public engine::Component {
    ENGINE_COMPONENT(ReportQuest)

  public:
    // The note number of the card that answers this question (screen data).
    int answearNum = 0;

    // Marks the report's current question failed: a card that does not answer it was
    // submitted.
    void ReportThis();
};

}  // namespace game
