#pragma once

#include <cstdint>

namespace game {

// Which view of the evidence book is shown: the cards or the summary.
enum class PresentationToggleType : int32_t {
    Presentation = 0,
    Word = 1,
};

}  // namespace game
