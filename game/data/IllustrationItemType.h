#pragma once

#include <cstdint>

namespace game {

// Type of a collectible card; indexes the per-type presentation values.
enum class IllustrationItemType : int32_t {
    Golden = 0,
    Medal = 1,
    Special = 2,
};

}  // namespace game
