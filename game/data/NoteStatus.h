#pragma once

#include <cstdint>

namespace game {

// Answer state of one case-note question. Stored as its integer value.
enum class NoteStatus : int32_t {
    Undo = 0,
    Success = 1,
    Failure = 2,
};

}  // namespace game
