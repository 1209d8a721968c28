#pragma once

#include <cstdint>

namespace game {

// Whether a stage has notes to recap: Get once any of its notes has been answered.
enum class StageNoteStatus : int32_t {
    Undo = 0,
    Get = 1,
};

}  // namespace game
