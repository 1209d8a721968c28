/*
 * Compares a font library that has already drawn other sizes and styles with a new one that draws
 * a single glyph. Both go through the same helper, which gathers the pixels and metrics into a
 * plain value. Any state left over from an earlier size, bold or italic would show as a
 * difference.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"

namespace engine {
namespace {

struct Drawn {
    int width = 0;
    int height = 0;
    Vec2 topLeft;
    std::vector<std::uint32_t> pixels;
    float advance = 0;
    float ascent = 0;
    float lineHeight = 0;
};

Drawn draw(FontLibrary& fonts, const GlyphKey& key) {
    Drawn drawn;
    // The caller owns the surface and frees it below; with no surface the size stays 0 and the
    // pixels stay empty.
    SDL_Surface* surface = fonts.rasterise(key, drawn.topLeft);
    if (surface) {
        drawn.width = surface->w;
        drawn.height = surface->h;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch);
            // Copies only the visible width of each row, so padding bytes cannot make two equal
            // glyphs differ.
            drawn.pixels.insert(drawn.pixels.end(), row, row + surface->w);
        }
        SDL_FreeSurface(surface);
    }
    drawn.advance = fonts.advance(key);
    drawn.ascent = fonts.ascent(key.size);
    drawn.lineHeight = fonts.lineHeight(key.size);
    return drawn;
}

// One library draws every size and style the texts ask for, in any order: each glyph comes
// out exactly as a library that never drew anything else draws it.
TEST(FontSizes, AGlyphIsTheSameWhateverSizesAndStylesWereDrawnBeforeIt) {
    Log::setStderrEnabled(false);
    const auto regular = findChineseFont(false);
    const auto bold = findChineseFont(true);
    FontLibrary shared(regular, bold);
    ASSERT_TRUE(shared.available());
    // Neighbours change size, weight or slant, and some glyphs return in another style, such as A
    // at 90 first bold and at the end regular.
    const std::vector<GlyphKey> keys{
        {U'案', 40, false, false}, {U'案', 12, false, false}, {U'A', 90, true, false},
        {U'證', 40, false, true},  {U'證', 40, true, true},   {U'g', 64, false, false},
        {U'案', 40, true, false},  {U'據', 23, false, true},  {U'A', 90, false, false},
    };
    for (const GlyphKey& key : keys) {
        const Drawn mixed = draw(shared, key);
        FontLibrary alone(regular, bold);
        const Drawn fresh = draw(alone, key);
        const std::string what = "U+" + std::to_string(static_cast<unsigned>(key.ch)) + " at " +
                                 std::to_string(key.size) + (key.bold ? " bold" : "") +
                                 (key.italic ? " italic" : "");
        // Two missing glyphs would compare as equal, so an empty one stops the test here.
        ASSERT_GT(fresh.width, 0) << what;
        EXPECT_EQ(mixed.width, fresh.width) << what;
        EXPECT_EQ(mixed.height, fresh.height) << what;
        EXPECT_EQ(mixed.topLeft.y, fresh.topLeft.y) << what;
        EXPECT_EQ(mixed.advance, fresh.advance) << what;
        EXPECT_EQ(mixed.ascent, fresh.ascent) << what;
        EXPECT_EQ(mixed.lineHeight, fresh.lineHeight) << what;
        EXPECT_TRUE(mixed.pixels == fresh.pixels) << what << ": the pixels differ";
    }
}

}  // namespace
}  // namespace engine
