#pragma once

#include <cstdint>

namespace engine::argb {

// Rows of ARGB8888 pixels combined with the very arithmetic of SDL's software blitters, so a
// frame drawn through these has the pixels SDL itself would have drawn, only sooner. Every
// division below rounds down, as SDL's do.

// Colour and alpha modulation of a copy (SDL's texture colour and alpha mod).
struct Tint {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
    bool identity() const { return (r & g & b & a) == 255; }
};

// Every pixel becomes `pixel`.
void fill(std::uint32_t* row, int count, std::uint32_t pixel);

// A colour blended over the row, as SDL fills a rectangle in blend mode: each channel, alpha
// too, becomes d * (255 - a) / 255 + c * a / 255 (with c = 255 for the alpha channel).
void blendFill(std::uint32_t* row, int count, std::uint32_t r, std::uint32_t g, std::uint32_t b,
               std::uint32_t a);

// Source pixels replace the row, modulated by `tint` (a copy without blending).
void replace(std::uint32_t* row, const std::uint32_t* source, int count, const Tint& tint);

// Source pixels blended over the row with SDL's own blender for unmodulated copies: a source
// alpha of 0 leaves the pixel, 255 replaces it, and any other alpha a gives each colour
// channel s * a / 256 + d * (255 - a) / 256, and alpha 255 * a / 256 + dA * (255 - a) / 256.
void blendShifted(std::uint32_t* row, const std::uint32_t* source, int count);

// Source pixels modulated by `tint` and blended over the row as SDL blends a modulated (or a
// nearest-neighbour scaled) copy: alpha sA = s.a * tint.a / 255, colour c = (s * tint / 255) *
// sA / 255, then each channel c + d * (255 - sA) / 255, and alpha sA + dA * (255 - sA) / 255.
void blendExact(std::uint32_t* row, const std::uint32_t* source, int count, const Tint& tint);

}  // namespace engine::argb
