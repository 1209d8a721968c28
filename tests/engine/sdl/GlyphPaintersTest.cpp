/*
 * Compares glyphs drawn ahead by the painters with the same glyphs drawn directly by the fonts,
 * and checks that an atlas does not place a glyph twice. Keys go in through paint, finished
 * drawings come out through takeFinished, and its result tells whether more are still to come. The
 * surfaces handed out belong to the test, which frees them. One font library, built on first use,
 * serves the tests that need real fonts.
 */
#include "engine/sdl/GlyphPainters.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/GlyphAtlas.h"
#include "tests/engine/sdl/SurfaceRows.h"

namespace engine {
namespace {

FontLibrary& gameFonts() {
    static FontLibrary fonts(findChineseFont(false), findChineseFont(true));
    return fonts;
}

// Glyphs of the game's texts: Chinese and Latin, several sizes, bold and slanted.
std::vector<GlyphKey> someGlyphs() {
    // Nine characters in five styles make 45 keys, no two alike, so a map of the drawings must end
    // up with 45 entries.
    std::vector<GlyphKey> keys;
    for (char32_t ch : {U'案', U'件', U'簿', U'調', U'A', U'g', U'7', U'。', U' '}) {
        for (int size : {24, 62, 80})
            keys.push_back(GlyphKey{ch, size, false, false});
        keys.push_back(GlyphKey{ch, 48, true, false});
        keys.push_back(GlyphKey{ch, 48, false, true});
    }
    return keys;
}

std::unordered_map<GlyphKey, GlyphPainters::Drawn, GlyphKeyHash> paintAll(
    GlyphPainters& painters, const std::vector<GlyphKey>& keys) {
    std::unordered_map<GlyphKey, GlyphPainters::Drawn, GlyphKeyHash> drawn;
    int handedTwice = 0;
    painters.paint(keys);
    // Polls with a limit: at 1 ms of sleep a round it gives up after ten seconds or so, and a
    // stuck painter shows as a map smaller than the key list instead of a hang.
    for (int wait = 0; wait < 10000; ++wait) {
        const bool done = painters.takeFinished([&](const GlyphPainters::Drawn& glyph) {
            // emplace leaves the first entry alone and reports false for a key already present,
            // which is how a glyph delivered twice gets counted.
            handedTwice += drawn.emplace(glyph.key, glyph).second ? 0 : 1;
        });
        if (done)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(handedTwice, 0);
    return drawn;
}

// A glyph drawn ahead on a painter's thread must be the one the frame would have drawn.
TEST(GlyphPainters, DrawWhatTheMainThreadsFontsDraw) {
    Log::setStderrEnabled(false);
    ASSERT_TRUE(gameFonts().available());
    GlyphPainters painters(gameFonts());
    const std::vector<GlyphKey> keys = someGlyphs();
    std::unordered_map<GlyphKey, GlyphPainters::Drawn, GlyphKeyHash> drawn =
        paintAll(painters, keys);
    ASSERT_EQ(drawn.size(), keys.size());
    for (const GlyphKey& key : keys) {
        Vec2 topLeft;
        SDL_Surface* here = gameFonts().rasterise(key, topLeft);
        const GlyphPainters::Drawn& ahead = drawn.at(key);
        // A blank such as the space may have no surface; both sides must then agree on that, and
        // the row comparison is skipped.
        ASSERT_EQ(here == nullptr, ahead.glyph.surface == nullptr) << static_cast<int>(key.ch);
        if (here) {
            EXPECT_TRUE(sameRows(here, ahead.glyph.surface))
                << static_cast<int>(key.ch) << " at " << key.size;
            EXPECT_EQ(topLeft.x, ahead.glyph.topLeft.x);
            EXPECT_EQ(topLeft.y, ahead.glyph.topLeft.y);
        }
        SDL_FreeSurface(here);
        SDL_FreeSurface(ahead.glyph.surface);
    }
}

TEST(GlyphPainters, WithoutFontsDrawNothingAndHoldNothingBack) {
    Log::setStderrEnabled(false);
    FontLibrary none(std::nullopt, std::nullopt);
    EXPECT_FALSE(none.forAnotherThread());
    GlyphPainters painters(none);
    painters.paint(someGlyphs());
    EXPECT_TRUE(painters.takeFinished([](const GlyphPainters::Drawn&) { FAIL(); }));
}

// What is still being drawn when the painters go is waited for and freed (the sanitizer build
// reports a leak otherwise).
TEST(GlyphPainters, GoingAwayMidWayLeavesNothing) {
    Log::setStderrEnabled(false);
    GlyphPainters painters(gameFonts());
    painters.paint(someGlyphs());
    painters.paint(someGlyphs());
}

// The frame may draw a glyph itself before the painters hand theirs in: it keeps its place.
TEST(GlyphAtlas, KeepsTheFirstOfTwoDrawingsOfAGlyph) {
    Log::setStderrEnabled(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(software) << SDL_GetError();
    {
        // The inner scope destroys the atlas before the renderer it was built on.
        GlyphAtlas atlas(software, gameFonts(), true);
        const GlyphKey key{U'案', 62, false, false};
        EXPECT_FALSE(atlas.holds(key));
        const AtlasGlyph* first = atlas.find(key);
        ASSERT_TRUE(first);
        // A copy, since first and second are expected to be the same pointer, and comparing
        // through both would hide a moved glyph.
        const AtlasGlyph placed = *first;
        Vec2 topLeft;
        const AtlasGlyph* second =
            atlas.add(key, withInk(gameFonts().rasterise(key, topLeft), topLeft));
        ASSERT_EQ(second, first);
        EXPECT_EQ(second->x, placed.x);
        EXPECT_EQ(second->y, placed.y);
        EXPECT_EQ(atlas.misses(), 1u);
        const GlyphKey blank{U' ', 62, false, false};
        // A blank yields no entry, yet holds answers true afterwards, so a known blank can be told
        // from a glyph not yet drawn.
        EXPECT_FALSE(atlas.add(blank, DrawnGlyph{})) << "nothing to draw";
        EXPECT_TRUE(atlas.holds(blank));
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
