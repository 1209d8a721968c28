#pragma once

#include <cstdint>

namespace game {

// State of a chapter (case). Stored as its integer value.
enum class ChapterStatus : int32_t {
    Lock = 0,
    Playing = 1,
    Done = 2,
    Complete = 3,
};

}  // namespace game
