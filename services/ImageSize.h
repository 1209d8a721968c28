#pragma once

#include <optional>
#include <string_view>

namespace services {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size of a PNG or JPEG picture read from its header; empty for anything else or a
// truncated header.
std::optional<ImageSize> readImageSize(std::string_view bytes);

}  // namespace services
