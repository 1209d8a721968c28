#include "engine/sdl/ArgbRows.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The vector helpers below stay inside this file and are inlined, so how a 32-byte vector
// would be passed between separately compiled functions does not matter here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace engine::argb {
namespace {

// Four pixels at a time in the compiler's portable vectors (SSE2 on a PC, NEON on a phone):
// their 16 channels widened to 16 bits, where a channel times a byte fits, and narrowed back.
// Channels lie in memory order: blue, green, red, alpha.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Wide16 = std::uint16_t __attribute__((vector_size(32)));

Pixels4 load(const std::uint32_t* p) {
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store(std::uint32_t* p, Pixels4 v) {
    std::memcpy(p, &v, sizeof v);
}

Wide16 widen(Pixels4 v) {
    return __builtin_convertvector(std::bit_cast<Bytes16>(v), Wide16);
}

Pixels4 narrow(Wide16 v) {
    return std::bit_cast<Pixels4>(__builtin_convertvector(v, Bytes16));
}

// Products of two bytes divided by 255, rounded down: exact for every such product.
Wide16 over255(Wide16 t) {
    return (t + 1 + (t >> 8)) >> 8;
}

// Each pixel's alpha in all four of its channels.
Wide16 alphaOfEach(Pixels4 alpha) {
    return widen(alpha | (alpha << 8) | (alpha << 16) | (alpha << 24));
}

Wide16 everyPixel(std::uint16_t b, std::uint16_t g, std::uint16_t r, std::uint16_t a) {
    return Wide16{b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a};
}

// One pixel at a time, for the ends of rows: two channels in the 16-bit lanes of a word.
constexpr std::uint32_t kLanes = 0x00FF00FF;

std::uint32_t lanesOver255(std::uint32_t t) {
    return ((t + 0x00010001u + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// Every channel of the pixel times k / 255.
std::uint32_t scaled255(std::uint32_t pixel, std::uint32_t k) {
    const std::uint32_t rb = lanesOver255((pixel & kLanes) * k);
    const std::uint32_t ag = lanesOver255(((pixel >> 8) & kLanes) * k);
    return rb | (ag << 8);
}

// Every channel of the pixel times k / 256.
std::uint32_t scaled256(std::uint32_t pixel, std::uint32_t k) {
    const std::uint32_t rb = (((pixel & kLanes) * k) >> 8) & kLanes;
    const std::uint32_t ag = (((pixel >> 8) & kLanes) * k) & ~kLanes;
    return rb | ag;
}

std::uint32_t times255(std::uint32_t a, std::uint32_t b) {
    return a * b / 255;
}

std::uint32_t tinted(std::uint32_t pixel, const Tint& t) {
    return (times255(pixel >> 24, t.a) << 24) | (times255((pixel >> 16) & 0xFF, t.r) << 16) |
           (times255((pixel >> 8) & 0xFF, t.g) << 8) | times255(pixel & 0xFF, t.b);
}

std::uint32_t shiftedOver(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    return scaled256(s | 0xFF000000u, a) + scaled256(d, 255 - a);
}

std::uint32_t exactOver(std::uint32_t s, std::uint32_t d, const Tint& tint) {
    const std::uint32_t a = times255(s >> 24, tint.a);
    return scaled255(tinted(s, tint) | 0xFF000000u, a) + scaled255(d, 255 - a);
}

}  // namespace

void fill(std::uint32_t* row, int count, std::uint32_t pixel) {
    std::fill_n(row, count, pixel);
}

void blendFill(std::uint32_t* row, int count, std::uint32_t r, std::uint32_t g, std::uint32_t b,
               std::uint32_t a) {
    const std::uint32_t over =
        (a << 24) | (times255(r, a) << 16) | (times255(g, a) << 8) | times255(b, a);
    const std::uint32_t keep = 255 - a;
    const Wide16 over4 = widen(Pixels4{over, over, over, over});
    const auto keep4 = static_cast<std::uint16_t>(keep);
    int i = 0;
    for (; i + 4 <= count; i += 4)
        store(row + i, narrow(over255(widen(load(row + i)) * keep4) + over4));
    for (; i < count; ++i)
        row[i] = scaled255(row[i], keep) + over;
}

void replace(std::uint32_t* row, const std::uint32_t* source, int count, const Tint& tint) {
    if (tint.identity()) {
        std::memcpy(row, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    const Wide16 by =
        everyPixel(static_cast<std::uint16_t>(tint.b), static_cast<std::uint16_t>(tint.g),
                   static_cast<std::uint16_t>(tint.r), static_cast<std::uint16_t>(tint.a));
    int i = 0;
    for (; i + 4 <= count; i += 4)
        store(row + i, narrow(over255(widen(load(source + i)) * by)));
    for (; i < count; ++i)
        row[i] = tinted(source[i], tint);
}

void blendShifted(std::uint32_t* row, const std::uint32_t* source, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const Pixels4 s = load(source + i);
        const Pixels4 alpha = s >> 24;
        if ((alpha[0] | alpha[1] | alpha[2] | alpha[3]) == 0)
            continue;
        const Pixels4 d = load(row + i);
        const Wide16 a = alphaOfEach(alpha);
        const Wide16 mixed = ((widen(s | 0xFF000000u) * a) >> 8) + ((widen(d) * (255 - a)) >> 8);
        // Alpha 0 keeps the pixel and 255 takes the source's, as SDL's blender does.
        const auto clear = std::bit_cast<Pixels4>(alpha == 0);
        const auto solid = std::bit_cast<Pixels4>(alpha == 255);
        const Pixels4 blended = narrow(mixed);
        store(row + i, (d & clear) | (s & solid) | (blended & ~(clear | solid)));
    }
    for (; i < count; ++i)
        row[i] = shiftedOver(source[i], row[i]);
}

void blendExact(std::uint32_t* row, const std::uint32_t* source, int count, const Tint& tint) {
    // The tint of the colour channels, with the alpha channel left whole for the premultiply.
    const Wide16 colourBy =
        everyPixel(static_cast<std::uint16_t>(tint.b), static_cast<std::uint16_t>(tint.g),
                   static_cast<std::uint16_t>(tint.r), 255);
    const std::uint32_t alphaBy = tint.a;  // alpha times it stays below 2^16
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const Pixels4 s = load(source + i);
        const Pixels4 product = (s >> 24) * alphaBy;
        const Pixels4 alpha = (product + 1 + (product >> 8)) >> 8;
        if ((alpha[0] | alpha[1] | alpha[2] | alpha[3]) == 0)
            continue;
        const Wide16 a = alphaOfEach(alpha);
        const Wide16 colour = over255(widen(s | 0xFF000000u) * colourBy);
        const Wide16 mixed = over255(colour * a) + over255(widen(load(row + i)) * (255 - a));
        store(row + i, narrow(mixed));
    }
    for (; i < count; ++i)
        row[i] = exactOver(source[i], row[i], tint);
}

}  // namespace engine::argb
