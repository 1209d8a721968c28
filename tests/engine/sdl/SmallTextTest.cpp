#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/engine/sdl/DrawCommands.h"

namespace engine {
namespace {

constexpr Vec2 kCanvas{1000, 1000};

// A software renderer on a surface a fifth of the canvas, as a small window shows it.
class SmallWindowText : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        fonts_ = std::make_unique<FontLibrary>(findChineseFont(false), findChineseFont(true));
        if (!fonts_->available())
            GTEST_SKIP() << "no Chinese font installed";
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface_);
        target_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(target_);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // as the window has it
        renderer_ = std::make_unique<SdlRenderer>(target_, kCanvas, *fonts_, PictureLookup{});
    }
    void TearDown() override {
        renderer_.reset();
        if (target_)
            SDL_DestroyRenderer(target_);
        if (surface_)
            SDL_FreeSurface(surface_);
        Log::setStderrEnabled(true);
    }

    // Darkness of the output pixel (x, y), 0 (white) to 255 (black).
    int ink(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        return 255 - static_cast<int>(pixel & 0xFF);
    }

    std::unique_ptr<FontLibrary> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// 三 in a window a fifth of the canvas: at 25 canvas pixels it is 5 pixels tall there, at 40
// it is 8. Its three strokes must still be three dark rows with light rows between them, as
// the font draws the character at that size.
TEST_F(SmallWindowText, ThinStrokesStaySeparateLines) {
    for (const float size : {25.f, 40.f, 60.f}) {
        renderer_->render({testing::image({0, 0, 1000, 1000}, {1, 1, 1, 1}),
                           testing::text("三三三三三三", {0, 400, 1000, 200}, {0, 0, 0, 1}, size)});
        // The ink of each output row across the text.
        std::vector<int> rows;
        for (int y = 0; y < 200; ++y) {
            int sum = 0;
            for (int x = 0; x < 200; ++x)
                sum += ink(x, y);
            rows.push_back(sum);
        }
        int peak = 0;
        for (int r : rows)
            peak = std::max(peak, r);
        ASSERT_GT(peak, 0) << "no text drawn at size " << size;
        // Runs of rows holding a good part of the darkest row's ink.
        int strokes = 0;
        bool inStroke = false;
        for (int r : rows) {
            const bool dark = r * 3 > peak;
            strokes += dark && !inStroke ? 1 : 0;
            inStroke = dark;
        }
        EXPECT_EQ(strokes, 3) << size;
    }
}

}  // namespace
}  // namespace engine
