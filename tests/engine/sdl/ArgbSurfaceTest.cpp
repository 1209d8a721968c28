/*
 * Checks the conversion of SDL surfaces to ARGB8888 against SDL's own converter, and the scan that
 * tells whether a picture is fully opaque. Both tests build small surfaces in memory, so they need
 * neither a window nor picture files.
 */
#include "engine/sdl/ArgbSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/engine/sdl/SurfaceRows.h"

namespace engine {
namespace {

// What the SVG reader hands over (ABGR8888) and a 24-bit picture, against SDL's conversion.
TEST(ArgbSurface, CopiesAreWhatSdlConverts) {
    // The fixed seed gives the same bytes on every run, so a mismatch can be repeated.
    std::mt19937 random(3);
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB24}) {
        // In RGB24 a row of 37 pixels takes 111 bytes, which SDL pads to 112; a copy that ignored
        // the pitch would drift by a byte per row.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 37, 11, 32, format);
        ASSERT_TRUE(picture);
        auto* bytes = static_cast<Uint8*>(picture->pixels);
        for (int i = 0; i < picture->pitch * picture->h; ++i)
            bytes[i] = static_cast<Uint8>(random());
        SDL_Surface* sdls = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        ArgbPicture ours = argbPicture(picture);
        ASSERT_TRUE(ours.pixels && sdls);
        EXPECT_EQ(ours.pixels->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        EXPECT_TRUE(sameRows(ours.pixels, sdls)) << SDL_GetPixelFormatName(format);
        freePicture(ours);
        SDL_FreeSurface(sdls);
    }
}

TEST(ArgbSurface, OpaqueOnlyWhenNoPixelLetsAnythingThrough) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 13, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, 0xFF102030u);
    EXPECT_TRUE(everyPixelOpaque(s));
    pixelAt(s, 12, 4) = 0xFE102030u;  // the very last pixel, nearly opaque
    EXPECT_FALSE(everyPixelOpaque(s));
    // Made opaque again, so that only the transparent pixel set next can fail the last check.
    pixelAt(s, 12, 4) = 0xFF000000u;
    pixelAt(s, 0, 2) = 0x00FFFFFFu;
    EXPECT_FALSE(everyPixelOpaque(s));
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine
