#pragma once

#include <cstdint>
#include <string>

namespace game {

// One note question: row ID of its chapter's table is note number ID + 1.
struct Evidence {
    int32_t ID = 0;
    std::string Answer_A;
    std::string Answer_B;
    // The correct option, "A" or "B".
    std::string Answer;
    std::string QuestText;
};

}  // namespace game
