#pragma once

#include <cstdint>

namespace game {

// State of a tool in the tool shop. Stored as its integer value.
enum class ToolItemStatus : int32_t {
    Lock = 0,
    Unlockable = 1,
    Unlock = 2,
};

}  // namespace game
