#pragma once

#include <cstdint>

namespace game {

// State of one tool-bag slot. Stored as its integer value.
enum class ToolBagStatus : int32_t {
    Lock = 0,
    Empty = 1,
    Equiped = 2,
};

}  // namespace game
