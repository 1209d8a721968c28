#pragma once

#include <cstdint>

namespace game {

// State of the store-rating prompt. Stored as its integer value.
enum class RateRequestStatus : int32_t {
    Hide = 0,
    Show = 1,
    Done = 2,
};

}  // namespace game
