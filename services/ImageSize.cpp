/*
 * Reads the pixel size of a PNG or JPEG from its header bytes without decoding the image. The
 * leading bytes select the format parser, and data that is truncated, malformed or of another
 * format gives an empty result.
 */
#include "services/ImageSize.h"

#include <cstdint>

namespace services {
namespace {

// The caller must have checked that at + count lies within `bytes`, and count may be at most 4;
// the bytes 01 00 give 256.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<ImageSize> pngSize(std::string_view bytes) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t width = bigEndian(bytes, 16, 4);
    const std::uint32_t height = bigEndian(bytes, 20, 4);
    // The upper bound keeps the casts to int below from overflowing.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

bool isStartOfFrame(unsigned char marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> jpegSize(std::string_view bytes) {
    // Skips the two-byte start marker that readImageSize() has already checked.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF)
            return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // The length includes its own two bytes, so a value under 2 is malformed.
        const std::uint32_t length = bigEndian(bytes, at + 2, 2);
        if (length < 2)
            return std::nullopt;
        if (isStartOfFrame(marker)) {
            if (at + 9 > bytes.size())
                return std::nullopt;
            // The marker, the length and one precision byte take 5 bytes; height comes before
            // width.
            const auto height = static_cast<int>(bigEndian(bytes, at + 5, 2));
            const auto width = static_cast<int>(bigEndian(bytes, at + 7, 2));
            if (width == 0 || height == 0)
                return std::nullopt;
            return ImageSize{width, height};
        }
        // Steps over the marker and its segment: from 2, a length of 16 leads to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> readImageSize(std::string_view bytes) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, 8) == kPng)
        return pngSize(bytes);
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8)
        return jpegSize(bytes);
    return std::nullopt;
}

}  // namespace services
