#pragma once

#include <optional>
#include <string_view>

namespace game {

// The number typed into one of the developer panel's fields: an optional sign and decimal
// digits, with spaces around allowed. Anything else, or a value beyond 32 bits, is no number.
std::optional<int> parseWholeNumber(std::string_view text);

}  // namespace game
