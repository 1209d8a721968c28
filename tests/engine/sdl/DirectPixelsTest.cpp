/*
 * Draws the same commands on two offscreen canvases, one left wholly to SDL and one that may write
 * pixels itself, and demands identical results. The frames come from a table, each with the number
 * of draws expected to remain with SDL. Random pictures, written to a temporary folder for the
 * whole suite, make small blending errors visible. Each case renders three times, so that both
 * first draws and draws from kept data are compared. A separate test follows the cache of scaled
 * copies as it fills and drops entries.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/ScaledCopyCache.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/engine/sdl/DrawCommands.h"

namespace engine {
namespace {

using testing::clip;
using testing::image;
using testing::pop;
using testing::text;

namespace fs = std::filesystem;

// Frames below place pictures against these edges: a draw reaching past 200 on either axis is cut
// by the canvas.
constexpr Vec2 kCanvas{200, 200};

// Built on the first call and lent to every canvas, so both paths take their glyphs from the same
// library and the font search is not repeated for each case.
FontLibrary& sharedFonts() {
    static FontLibrary fonts(findChineseFont(false), findChineseFont(true));
    return fonts;
}

// Pictures of random pixels: "noise" opaque, "veil" with every kind of alpha (0, 255 and
// between), so blending shows any difference of a single step.
class NoisePictures {
  public:
    // A folder of this process's own: the test runner runs the cases side by side.
    NoisePictures()
        : folder_(fs::temp_directory_path() /
                  ("casebook_direct_pixels_" + std::to_string(std::random_device()()))) {
        fs::create_directories(folder_);
        // The seed is fixed, so the pictures hold the same pixels in every run; only the folder's
        // name is random.
        std::mt19937 random(7);
        write("noise", 96, 80, [&] { return random() | 0xFF000000u; });
        write("veil", 128, 96, [&] {
            const std::uint32_t p = random();
            // The lowest two bits choose the alpha: remainder 0 makes the pixel opaque, 1 makes it
            // fully transparent but keeps its colour, 2 and 3 keep the random alpha. So 0x12345678
            // becomes 0xFF345678, and 0x12345679 becomes 0x00345679.
            switch (p % 4) {
                case 0:
                    return p | 0xFF000000u;
                case 1:
                    return p & 0x00FFFFFFu;
                default:
                    return p;
            }
        });
    }
    ~NoisePictures() { fs::remove_all(folder_); }

    fs::path find(const std::string& name) const {
        const fs::path file = folder_ / (name + ".png");
        // A name without a file gives an empty path rather than a path that cannot be opened.
        return fs::exists(file) ? file : fs::path();
    }

  private:
    template <class Pixel>
    void write(const std::string& name, int w, int h, Pixel pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* p = static_cast<std::uint32_t*>(s->pixels);
        // At 32 bits a pixel the rows follow each other without padding, so one index can run over
        // the whole surface.
        for (int i = 0; i < w * h; ++i)
            p[i] = pixel();
        IMG_SavePNG(s, (folder_ / (name + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }

    fs::path folder_;
};

// Takes the command by value, so one command can stand several times in a frame at different
// places. Only the translation is replaced; any scale or rotation already in toWorld stays.
DrawCommand moved(DrawCommand c, float dx, float dy) {
    c.image.toWorld.tx = dx;
    c.image.toWorld.ty = dy;
    return c;
}

struct Frame {
    const char* what;
    DrawList commands;
    int leftToSdl = 0;    // draws SDL still makes in a steady frame: what cannot go straight in
    bool smooth = false;  // pictures sampled linearly, as after a window has opened
};

// Test names and failures show what the frame holds.
void PrintTo(const Frame& frame, std::ostream* out) {
    *out << frame.what;
}

// A noisy, opaque ground for the frame's own commands, so every blend shows.
DrawList onNoise(DrawList commands) {
    // The 96 x 80 picture is stretched over the whole 200 x 200 canvas, so each frame built here
    // also holds a scaled draw beneath its own commands.
    DrawList list{image({0, 0, 200, 200}, {1, 1, 1, 1}, "noise")};
    list.insert(list.end(), commands.begin(), commands.end());
    return list;
}

std::vector<Frame> frames() {
    const Color white{1, 1, 1, 1};
    DrawCommand radial = image({20, 20, 160, 160}, {1, 0.8f, 0.2f, 0.9f}, "veil");
    radial.image.fillMethod = FillMethod::Radial360;
    radial.image.fillAmount = 0.7f;
    DrawCommand plainRadial = image({10.3f, 40.7f, 120, 100}, {0.2f, 0.5f, 1, 0.6f});
    plainRadial.image.fillMethod = FillMethod::Radial180;
    plainRadial.image.fillOrigin = 1;
    plainRadial.image.fillAmount = 0.6f;
    // The rectangle is centred on the origin, so the picture turns about its own middle, which
    // lands at (100.5, 97.25). 0.8 and 0.6 are the cosine and sine of one angle (0.64 + 0.36 = 1),
    // so it turns without changing size.
    DrawCommand turned = image({-64, -48, 128, 96}, {1, 1, 1, 0.8f}, "veil");
    turned.image.toWorld = Affine{0.8f, 0.6f, -0.6f, 0.8f, 100.5f, 97.25f};
    // World x is 150 - x, so the span 0 to 100 lands on 150 down to 50: flipped, and still inside
    // the canvas.
    DrawCommand mirrored = image({0, 10, 100, 80}, white, "veil");
    mirrored.image.toWorld = Affine{-1, 0, 0, 1, 150, 0};
    DrawCommand half = image({10, 10, 150, 90}, {0.3f, 1, 0.6f, 1}, "veil");
    half.image.fillAmount = 0.45f;
    // The number after a command list is leftToSdl. In the frame of plain-colour radial fills, for
    // example, five fills are drawn: the first lies inside the canvas, the next three reach over
    // an edge (the last of them from y 50 to 210), and the fifth is cut by the clip. That leaves 4
    // for SDL. A change that moves draws from one path to the other must change these numbers too.
    return {
        {"pictures at their own size", onNoise({image({13, 17, 128, 96}, white, "veil"),
                                                image({90, 110, 96, 80}, white, "noise")})},
        {"a picture at a fraction of a pixel",
         onNoise({image({-20.6f, 150.4f, 128, 96}, white, "veil")})},
        {"a tinted, fading picture",
         onNoise({image({40, 30, 128, 96}, {1, 0.5f, 0.2f, 0.7f}, "veil")})},
        {"an opaque picture tinted", onNoise({image({5, 5, 96, 80}, {0.2f, 0.9f, 1, 1}, "noise")})},
        {"pictures drawn smaller and larger",
         onNoise({image({10, 10, 50, 40}, white, "veil"), image({60, 60, 130, 111}, white, "veil"),
                  image({100, 5, 33, 19}, {0.6f, 0.6f, 1, 0.5f}, "veil")})},
        {"pictures drawn smaller and larger, smooth",
         onNoise({image({10, 10, 50, 40}, white, "veil"), image({60, 60, 130, 111}, white, "veil"),
                  image({100, 5, 33, 19}, {0.6f, 0.6f, 1, 0.5f}, "veil")}),
         0, true},
        {"a scaled picture over the canvas edge",
         onNoise({image({-30, 140, 150, 90}, white, "veil"),
                  image({150, -20, 70, 70}, {1, 1, 1, 0.6f}, "veil")})},
        {"a scaled picture over the canvas edge, smooth",
         onNoise({image({-30, 140, 150, 90}, white, "veil")}), 0, true},
        {"a scaled picture across a clip",
         onNoise({clip({50, 50, 100, 100}), image({20, 20, 90, 70}, white, "veil"),
                  image({60, 60, 128, 96}, white, "veil"), pop()}),
         1},
        {"plain fills, opaque and translucent, down to less than a pixel",
         onNoise({image({0, 0, 200, 200}, {0, 0, 0, 0.3f}),
                  image({10.7f, 5.2f, 20.9f, 0.3f}, white),
                  image({-3.5f, -0.5f, 10.6f, 4.99f}, {1, 0, 0, 1}),
                  image({150, 150, 80, 80}, {0.2f, 0.4f, 0.9f, 0.55f}),
                  image({30, 100, 0.4f, 60}, {0, 1, 0, 0.8f})})},
        {"a partial fill and a mirrored picture", onNoise({half, mirrored}), 1},
        {"a radial fill between direct draws",
         onNoise({image({0, 0, 120, 120}, {0, 0, 0, 0.4f}), radial,
                  image({100, 100, 128, 96}, white, "veil")})},
        {"radial fills in plain colour, over the edges and across a clip",
         onNoise({plainRadial, moved(plainRadial, 90.5f, -60.25f), moved(radial, -35.5f, 10),
                  moved(radial, 5.5f, 30), clip({30, 30, 90, 100}), moved(radial, 5.5f, 10),
                  pop()}),
         4},
        {"a turned picture", onNoise({turned})},
        {"text, plain and rich",
         onNoise({text("菜鳥調查員事件簿", {0, 120, 200, 80}, {1, 1, 1, 1}, 40),
                  text("<b>線索</b>：<color=#ff4020>撬開</color>了嗎？", {0, 0, 200, 110},
                       {0.1f, 0.1f, 0.3f, 0.8f}, 36, true)})},
        {"a translucent ground: the clear shows through",
         {image({0, 0, 200, 200}, {1, 1, 1, 1}, "veil"), image({50, 50, 60, 60}, {1, 1, 0, 0.5f})}},
        {"an empty frame is cleared", {}},
        {"moved pictures", {moved(image({0, 0, 128, 96}, white, "veil"), 40.25f, 71.75f)}},
    };
}

// The pictures are made once for all the frames and deleted after the last one. Canvases look them
// up through the static pointer whenever they need a file, so no canvas may outlive the suite.
class DirectPixels : public ::testing::TestWithParam<Frame> {
  protected:
    static void SetUpTestSuite() { pictures_ = new NoisePictures(); }
    static void TearDownTestSuite() {
        delete pictures_;
        pictures_ = nullptr;
    }
    void SetUp() override { Log::setStderrEnabled(false); }
    void TearDown() override {
        // Hints hold for the whole process; left set, the smooth one would reach later cases that
        // expect nearest sampling.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, nullptr);
        Log::setStderrEnabled(true);
    }

    // Both paths get the same size, fonts and picture lookup, so the pixel path is the only
    // difference between two canvases. On failure the error is reported and null is returned,
    // which the caller has to check before rendering.
    static std::unique_ptr<OffscreenCanvas> canvas(PixelPath path) {
        std::string error;
        auto made = OffscreenCanvas::create(
            kCanvas, sharedFonts(), [](const std::string& p) { return pictures_->find(p); }, error,
            path);
        EXPECT_TRUE(made) << error;
        return made;
    }

    static NoisePictures* pictures_;
};

NoisePictures* DirectPixels::pictures_ = nullptr;

// Where two frames first differ, "" when they are the same.
std::string firstDifference(const SDL_Surface& a, const SDL_Surface& b) {
    // Rows are found through each surface's own pitch, as the two may be padded differently. The
    // bounds come from the first surface alone, so both must have the same size and 32-bit pixels.
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const auto* rb = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) {
            if (ra[x] != rb[x]) {
                char where[96];
                std::snprintf(where, sizeof where, "(%d, %d): SDL %08x, direct %08x", x, y, ra[x],
                              rb[x]);
                return where;
            }
        }
    }
    return {};
}

TEST_P(DirectPixels, DrawTheVeryPixelsSdlDraws) {
    const Frame& frame = GetParam();
    // SDL reads this hint when it creates a texture, so it has to be set before either canvas can
    // make one.
    if (frame.smooth)
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    auto sdl = canvas(PixelPath::SdlOnly);
    auto direct = canvas(PixelPath::Direct);
    ASSERT_TRUE(sdl && direct);
    // Three times: the later frames draw from what the earlier ones kept.
    RenderStats before;
    for (int round = 0; round < 3; ++round) {
        // Overwritten in every round, so after the loop it holds the counts from just before the
        // third frame, when the caches are already filled.
        before = direct->renderer().stats();
        sdl->render(frame.commands);
        direct->render(frame.commands);
        EXPECT_EQ(firstDifference(sdl->surface(), direct->surface()), "")
            << frame.what << ", frame " << round + 1;
    }
    EXPECT_EQ(sdl->renderer().stats().directDraws, 0u);
    const RenderStats& after = direct->renderer().stats();
    // Counts grow over the renderer's life, so the third frame's share is a difference. If that
    // frame added 3 draw calls and 2 direct draws, 1 was left to SDL, which must equal leftToSdl.
    EXPECT_EQ((after.drawCalls - before.drawCalls) - (after.directDraws - before.directDraws),
              static_cast<std::uint64_t>(frame.leftToSdl))
        << frame.what;
}

INSTANTIATE_TEST_SUITE_P(Frames, DirectPixels, ::testing::ValuesIn(frames()),
                         [](const ::testing::TestParamInfo<Frame>& frame) {
                             // Test names may hold only letters, digits and underscores, so "a
                             // scaled picture over the canvas edge, smooth" ends in
                             // "edge__smooth". Two frames whose texts differ only in punctuation
                             // would clash.
                             std::string name;
                             for (const char* c = frame.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ScaledCopyCache, KeepsTheRecentlyDrawnWithinItsBudget) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(source);
    const SDL_Rect whole{0, 0, 64, 64};
    constexpr std::size_t kCopy = 32 * 32 * 4;
    // Room for exactly two copies: each takes 32 x 32 x 4 = 4096 bytes, and the budget is 8192.
    ScaledCopyCache cache(2 * kCopy);
    SDL_Surface* first = cache.copy(source, whole, 32, 32, SDL_ScaleModeNearest);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->w, 32);
    EXPECT_EQ(cache.copy(source, whole, 32, 32, SDL_ScaleModeNearest), first) << "kept";
    cache.copy(source, whole, 32, 32, SDL_ScaleModeLinear);  // another sampling: another copy
    EXPECT_EQ(cache.made(), 2u);
    cache.copy(source, whole, 32, 32, SDL_ScaleModeNearest);  // drawn again: now the newest
    // Same size and sampling, but another part of the source, so it needs its own copy. Three
    // copies would take 12288 bytes, over the 8192 allowed.
    cache.copy(source, {0, 0, 32, 32}, 32, 32, SDL_ScaleModeNearest);  // a third: one must go
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 2 * kCopy);
    cache.copy(source, whole, 32, 32, SDL_ScaleModeNearest);
    EXPECT_EQ(cache.made(), 3u) << "the least recently drawn (linear) went, not the nearest one";
    cache.copy(source, whole, 32, 32, SDL_ScaleModeLinear);
    EXPECT_EQ(cache.made(), 4u);
    // 200 x 200 x 4 = 160000 bytes can never fit, so the answer is null, and the two kept copies
    // are not thrown out in a vain attempt to make room.
    EXPECT_EQ(cache.copy(source, whole, 200, 200, SDL_ScaleModeNearest), nullptr)
        << "larger than the whole budget";
    EXPECT_EQ(cache.size(), 2u);
    SDL_FreeSurface(source);
}

}  // namespace
}  // namespace engine
