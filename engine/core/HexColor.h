#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// "#rrggbb" or "#rrggbbaa" (either case) as a colour; anything else is no colour.
std::optional<Color> parseHexColor(std::string_view text);

}  // namespace engine
