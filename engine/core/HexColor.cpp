/*
 * Reads two hex digits per channel and scales each pair to 0..1; one bad digit rejects the whole
 * text.
 */
#include "engine/core/HexColor.h"

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // Positions 1, 3, 5 and 7 halve to channels 0 to 3; "80" gives 8 * 16 + 0 = 128, about
        // 0.502. With six digits, channel 3 keeps its 1.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
