/*
 * Reads and writes the fixed 20-byte head of a packed picture, with its three numbers at offsets
 * 8, 12 and 16. Reading checks the length and the magic before it touches the numbers, and it sets
 * the problem text only on failure.
 */
#include "engine/resources/PackedPixelsHead.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "CBPIXEL1";
constexpr std::uint32_t kKnownFlags = PackedPixelsHead::kOpaqueFlag;

// Goes from the last byte down, so 00 04 00 00 gives 1024. The caller must make sure that four
// bytes exist at the offset.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

void appendLittleEndian32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

// Tests the unsigned value, so the later cast to int cannot turn a huge side negative.
bool sideFits(std::uint32_t side) {
    return side >= 1 && side <= static_cast<std::uint32_t>(PackedPixelsHead::kMostSide);
}

}  // namespace

std::optional<PackedPixelsHead> readPackedPixelsHead(std::string_view bytes, std::string& problem) {
    if (bytes.size() < PackedPixelsHead::kBytes || !bytes.starts_with(kMagic)) {
        problem = "not a packed picture (no CBPIXEL1 head)";
        return std::nullopt;
    }
    const std::uint32_t width = littleEndian32(bytes, 8);
    const std::uint32_t height = littleEndian32(bytes, 12);
    const std::uint32_t flags = littleEndian32(bytes, 16);
    if (!sideFits(width) || !sideFits(height)) {
        problem = "packed picture of " + std::to_string(width) + "x" + std::to_string(height) +
                  " pixels: each side must be 1 to " + std::to_string(PackedPixelsHead::kMostSide);
        return std::nullopt;
    }
    // A set bit outside the known flags refuses the picture instead of being ignored.
    if ((flags & ~kKnownFlags) != 0) {
        problem = "packed picture with unknown flags " + std::to_string(flags);
        return std::nullopt;
    }
    return PackedPixelsHead{static_cast<int>(width), static_cast<int>(height),
                            (flags & PackedPixelsHead::kOpaqueFlag) != 0};
}

// Writes the sides as given; only sides from 1 to kMostSide make a head that reads back.
std::string packedPixelsHeadBytes(const PackedPixelsHead& head) {
    std::string out(kMagic);
    appendLittleEndian32(out, static_cast<std::uint32_t>(head.width));
    appendLittleEndian32(out, static_cast<std::uint32_t>(head.height));
    appendLittleEndian32(out, head.opaque ? PackedPixelsHead::kOpaqueFlag : 0);
    return out;
}

}  // namespace engine
