#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels made while the game runs (a video frame): RGBA, 8 bits a channel, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 0;  // grows whenever the pixels change, so a renderer re-uploads
};

}  // namespace engine
