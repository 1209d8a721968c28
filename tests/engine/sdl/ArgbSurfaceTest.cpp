#include "engine/sdl/ArgbSurface.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace engine {
namespace {

std::uint32_t& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

bool sameRows(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// What the SVG reader hands over (ABGR8888) and a 24-bit picture, against SDL's conversion.
TEST(ArgbSurface, CopiesAreWhatSdlConverts) {
    std::mt19937 random(3);
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB24}) {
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

// The build draws large SVGs to PNG; the game then decodes the PNG instead, so both must give
// the very same pixels.
TEST(ArgbSurface, PicturesTheBuildDrewHoldTheSvgsPixels) {
    const std::filesystem::path content = std::filesystem::path(CASEBOOK_CONTENT_DIR) / "art";
    const std::filesystem::path drawn = std::filesystem::path(CASEBOOK_GENERATED_DIR) / "art";
    for (const char* picture : {"Background/level_bg", "Stage/curtain_down", "UI/panel_card"}) {
        ArgbPicture fromSvg =
            argbPicture(IMG_Load((content / (std::string(picture) + ".svg")).c_str()));
        SDL_Surface* png = IMG_Load((drawn / (std::string(picture) + ".png")).c_str());
        ASSERT_TRUE(png) << picture << ": " << IMG_GetError();
        ArgbPicture fromPng = argbPicture(png);
        ASSERT_TRUE(fromSvg.pixels && fromPng.pixels) << picture;
        ASSERT_EQ(fromSvg.pixels->w, fromPng.pixels->w) << picture;
        ASSERT_EQ(fromSvg.pixels->h, fromPng.pixels->h) << picture;
        EXPECT_TRUE(sameRows(fromSvg.pixels, fromPng.pixels)) << picture;
        freePicture(fromSvg);
        freePicture(fromPng);
    }
}

TEST(ArgbSurface, OpaqueOnlyWhenNoPixelLetsAnythingThrough) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 13, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, 0xFF102030u);
    EXPECT_TRUE(everyPixelOpaque(s));
    at(s, 12, 4) = 0xFE102030u;  // the very last pixel, nearly opaque
    EXPECT_FALSE(everyPixelOpaque(s));
    at(s, 12, 4) = 0xFF000000u;
    at(s, 0, 2) = 0x00FFFFFFu;
    EXPECT_FALSE(everyPixelOpaque(s));
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine
