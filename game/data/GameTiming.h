#pragma once

#include <cstdint>

namespace game {

// What the player is doing right now; tools check it before they may be used. Stored as its integer
// value.
enum class GameTiming : int32_t {
    None = 0,
    Talking = 1,
    Select = 2,
    Note = 3,
    Presentation = 4,
};

}  // namespace game
