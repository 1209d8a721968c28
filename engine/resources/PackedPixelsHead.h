#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The head of a packed picture, the form in which the build keeps every SVG it drew
// (generated/art/<path>.pixels): the eight bytes "CBPIXEL1", then the width, the height and
// the flags as little-endian 32-bit numbers, then the pixels as one zstd frame (ARGB8888,
// rows top first, no padding). Unpacking a full-screen picture takes about a millisecond where
// a PNG decode takes thirty-five and drawing the SVG again a hundred.
struct PackedPixelsHead {
    static constexpr std::size_t kBytes = 20;
    // Larger sides are refused before anything is allocated for them.
    static constexpr int kMostSide = 8192;
    static constexpr std::uint32_t kOpaqueFlag = 1;  // no pixel lets anything through

    int width = 0;
    int height = 0;
    bool opaque = false;

    std::size_t pixelBytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

// The head at the start of `bytes`; on failure says why in `problem`.
std::optional<PackedPixelsHead> readPackedPixelsHead(std::string_view bytes, std::string& problem);
std::string packedPixelsHeadBytes(const PackedPixelsHead& head);

}  // namespace engine
