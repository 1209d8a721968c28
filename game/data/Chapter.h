#pragma once

#include <cstdint>
#include <string>

namespace game {

// One case of the case catalogue.
struct Chapter {
    int32_t chapter = 0;
    std::string chapterName;
    // 4 in every chapter, so it is also the number of the chapter's last stage.
    int32_t stageCount = 0;
    int32_t proofCount = 0;
    std::string presentation;
};

}  // namespace game
