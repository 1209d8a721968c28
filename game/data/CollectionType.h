#pragma once

#include <cstdint>

namespace game {

// Card type as taken by the card holder's set-up; same values as IllustrationItemType.
enum class CollectionType : int32_t {
    Golden = 0,
    Medal = 1,
    Special = 2,
};

}  // namespace game
