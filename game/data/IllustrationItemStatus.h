#pragma once

#include <cstdint>

namespace game {

// State of a collectible card. Stored as its integer value.
enum class IllustrationItemStatus : int32_t {
    Lock = 0,
    Unlock = 1,
    Buy = 2,
};

}  // namespace game
