#pragma once

#include <cstdint>

namespace game {

// State of a stage within its chapter. Stored as its integer value.
enum class StageStatus : int32_t {
    Lock = 0,
    Playable = 1,
    Reading = 2,
    Done = 3,
};

}  // namespace game
