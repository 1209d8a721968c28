#pragma once

#include <cstdint>

namespace game {

// The moment at which a tool may be used; a field of the tool record, not stored.
enum class ToolUseTiming : int32_t {
    Note = 0,
    Select = 1,
    Presentation = 2,
};

}  // namespace game
