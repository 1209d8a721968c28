#include "engine/sdl/ArgbRows.h"

#include <algorithm>
#include <cstring>

namespace engine::argb {
namespace {

// Four pixels at a time in the compiler's portable vectors (SSE2 on a PC, NEON on a phone):
// their 16 channels widened to 16 bits, where a channel times a byte fits, and narrowed back.
// Channels lie in memory order: blue, green, red, alpha. On x86 each row function also comes
// in an AVX2 build, chosen when the processor has it. The 32-byte vectors only ever pass by
// reference: by value they would need AVX in every caller. The compiler's own bit cast stands
// in for std::bit_cast, which older C++ libraries lack.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Wide16 = std::uint16_t __attribute__((vector_size(32)));

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ROW_FUNCTION __attribute__((target_clones("avx2", "default")))
#else
#define ROW_FUNCTION
#endif
#define VECTOR_HELPER [[gnu::always_inline]] inline

VECTOR_HELPER Pixels4 load(const std::uint32_t* p) {
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

VECTOR_HELPER void store(std::uint32_t* p, Pixels4 v) {
    std::memcpy(p, &v, sizeof v);
}

VECTOR_HELPER void widen(Wide16& out, Pixels4 v) {
    out = __builtin_convertvector(__builtin_bit_cast(Bytes16, v), Wide16);
}

VECTOR_HELPER Pixels4 narrow(const Wide16& v) {
    return __builtin_bit_cast(Pixels4, __builtin_convertvector(v, Bytes16));
}

// Products of two bytes divided by 255, rounded down: exact for every such product.
VECTOR_HELPER void over255(Wide16& t) {
    t = (t + 1 + (t >> 8)) >> 8;
}

// Each pixel's alpha in all four of its channels.
VECTOR_HELPER void alphaOfEach(Wide16& out, Pixels4 s) {
    Pixels4 a = s >> 24;
    a |= a << 8;
    widen(out, a | (a << 16));
}

// Lanes that are all ones where the condition holds (a comparison gives -1 there).
template <class Condition>
VECTOR_HELPER void where(Wide16& out, const Condition& condition) {
    out = __builtin_convertvector(condition, Wide16);
}

VECTOR_HELPER void everyPixel(Wide16& out, std::uint32_t b, std::uint32_t g, std::uint32_t r,
                              std::uint32_t a) {
    const auto B = static_cast<std::uint16_t>(b), G = static_cast<std::uint16_t>(g),
               R = static_cast<std::uint16_t>(r), A = static_cast<std::uint16_t>(a);
    out = Wide16{B, G, R, A, B, G, R, A, B, G, R, A, B, G, R, A};
}

// Whether none of four pixels lets anything through, or all of them let everything through.
VECTOR_HELPER bool allOpaque(const std::uint32_t* p) {
    return ((p[0] & p[1] & p[2] & p[3]) >> 24) == 255;
}
VECTOR_HELPER bool allClear(const std::uint32_t* p) {
    return ((p[0] | p[1] | p[2] | p[3]) >> 24) == 0;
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

ROW_FUNCTION void blendFill(std::uint32_t* row, int count, std::uint32_t r, std::uint32_t g,
                            std::uint32_t b, std::uint32_t a) {
    const std::uint32_t over =
        (a << 24) | (times255(r, a) << 16) | (times255(g, a) << 8) | times255(b, a);
    const std::uint32_t keep = 255 - a;
    Wide16 over4;
    widen(over4, Pixels4{over, over, over, over});
    const auto keep4 = static_cast<std::uint16_t>(keep);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Wide16 d;
        widen(d, load(row + i));
        d *= keep4;
        over255(d);
        store(row + i, narrow(d + over4));
    }
    for (; i < count; ++i)
        row[i] = scaled255(row[i], keep) + over;
}

ROW_FUNCTION void replace(std::uint32_t* row, const std::uint32_t* source, int count,
                          const Tint& tint) {
    if (tint.identity()) {
        std::memcpy(row, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    Wide16 by;
    everyPixel(by, tint.b, tint.g, tint.r, tint.a);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Wide16 s;
        widen(s, load(source + i));
        s *= by;
        over255(s);
        store(row + i, narrow(s));
    }
    for (; i < count; ++i)
        row[i] = tinted(source[i], tint);
}

ROW_FUNCTION void blendShifted(std::uint32_t* row, const std::uint32_t* source, int count) {
    Wide16 alphaLanes;
    everyPixel(alphaLanes, 0, 0, 0, 255);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        if (allClear(source + i))
            continue;
        const Pixels4 s = load(source + i);
        if (allOpaque(source + i)) {
            store(row + i, s);
            continue;
        }
        Wide16 s16, d16, a, clear, solid;
        widen(s16, s);
        widen(d16, load(row + i));
        alphaOfEach(a, s);
        const Wide16 mixed = (((s16 | alphaLanes) * a) >> 8) + ((d16 * (255 - a)) >> 8);
        // Alpha 0 keeps the pixel and 255 takes the source's, as SDL's blender does.
        where(clear, a == 0);
        where(solid, a == 255);
        store(row + i, narrow((d16 & clear) | (s16 & solid) | (mixed & ~(clear | solid))));
    }
    for (; i < count; ++i)
        row[i] = shiftedOver(source[i], row[i]);
}

ROW_FUNCTION void blendExact(std::uint32_t* row, const std::uint32_t* source, int count,
                             const Tint& tint) {
    const bool colourTinted = (tint.r & tint.g & tint.b) != 255;
    const bool alphaTinted = tint.a != 255;
    // The colour channels' tint, with alpha kept whole: the premultiply brings alpha in.
    Wide16 colourBy, alphaLanes;
    everyPixel(colourBy, tint.b, tint.g, tint.r, 255);
    everyPixel(alphaLanes, 0, 0, 0, 255);
    const auto alphaBy = static_cast<std::uint16_t>(tint.a);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        if (allClear(source + i))
            continue;
        const Pixels4 s = load(source + i);
        if (!colourTinted && !alphaTinted && allOpaque(source + i)) {
            store(row + i, s);
            continue;
        }
        Wide16 colour, a, d16;
        widen(colour, s | 0xFF000000u);
        alphaOfEach(a, s);
        if (alphaTinted) {
            a *= alphaBy;
            over255(a);
        }
        if (colourTinted) {
            colour *= colourBy;
            over255(colour);
        }
        colour *= a;
        over255(colour);
        widen(d16, load(row + i));
        d16 *= 255 - a;
        over255(d16);
        store(row + i, narrow(colour + d16));
    }
    for (; i < count; ++i)
        row[i] = exactOver(source[i], row[i], tint);
}

}  // namespace engine::argb
