/*
 * Renders short lists of draw commands to an offscreen canvas and compares single pixels, or
 * counts of pixels, with the expected colours. Canvas coordinates start at the bottom left with y
 * going up, so a larger y is higher in the picture. The fixture makes a new canvas and an empty
 * log for each of its tests, while the font library is shared by the whole program. Tests of
 * pictures from a Resources object, of a missing font and of saving build their own canvas. Those
 * on caching or logging render the same list twice, since the second frame is the one that shows
 * repeated work.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/PackedPixels.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/engine/sdl/DrawCommands.h"

namespace engine {
namespace {

using testing::clip;
using testing::image;
using testing::pop;
using testing::text;

namespace fs = std::filesystem;

// A rect of 0, 0, 200, 200 therefore covers the whole canvas, and 100 is the middle on both axes.
constexpr Vec2 kCanvas{200, 200};
constexpr Color kBlack{0, 0, 0, 1};

// Built on first use and kept until the program ends, so it outlives the canvases that are given a
// reference to it.
FontLibrary& sharedFonts() {
    static FontLibrary fonts(findChineseFont(false), findChineseFont(true));
    return fonts;
}

// Pictures are the SVGs of the test data, plus PNGs the tests write into a temp folder.
fs::path lookupPicture(const std::string& name) {
    // The test data folder is searched before the temp folder, and within each an SVG goes before
    // a PNG. A name found in neither gives an empty path.
    for (const fs::path& dir : {fs::path(CASEBOOK_TEST_DATA_DIR), fs::temp_directory_path()}) {
        for (const char* ext : {".svg", ".png"}) {
            const fs::path file = dir / (name + ext);
            if (fs::exists(file))
                return file;
        }
    }
    return {};
}

// Compares red, green and blue but not alpha. The tolerance lets a channel be two steps of 255 off
// but not three, so a half blend may come out as 127 or 128.
void expectColor(const Color& actual, const Color& wanted, const char* where) {
    constexpr float kTolerance = 2.5f / 255;
    EXPECT_NEAR(actual.r, wanted.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, wanted.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, wanted.b, kTolerance) << where;
}

class RendererPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        // The log is shared by the whole program, so messages of earlier tests would otherwise
        // spoil the counts.
        Log::clear();
        std::string error;
        canvas_ = OffscreenCanvas::create(kCanvas, sharedFonts(), lookupPicture, error);
        ASSERT_TRUE(canvas_) << error;
    }
    void TearDown() override { Log::setStderrEnabled(true); }

    Color at(float x, float y) const { return canvas_->pixel({x, y}); }

    // How many pixels in the box are darker than mid grey.
    int darkPixels(Rect box) const {
        // The right and upper edges are left out, so a box 180 wide and 80 high reads 14400
        // pixels. The mean of the three channels decides, so pure red, at one third, counts as
        // dark too.
        int n = 0;
        for (float y = box.y; y < box.y + box.height; ++y) {
            for (float x = box.x; x < box.x + box.width; ++x) {
                const Color c = at(x, y);
                n += (c.r + c.g + c.b) / 3 < 0.5f ? 1 : 0;
            }
        }
        return n;
    }

    std::unique_ptr<OffscreenCanvas> canvas_;
};

TEST_F(RendererPixels, TintedHalfFilledPictureLandsInItsRect) {
    // The rect spans x from 20 to 120, so half of it ends at x = 70: x = 40 is filled and x = 100
    // is not.
    DrawCommand left = image({20, 20, 100, 60}, {0, 1, 0, 1}, "white");
    left.image.fillAmount = 0.5f;
    DrawCommand right = image({20, 120, 100, 60}, {1, 0, 1, 1}, "white");
    right.image.fillAmount = 0.5f;
    // Origin 1 fills from the right edge, which turns the result round: x from 70 to 120 is
    // filled.
    right.image.fillOrigin = 1;
    canvas_->render({left, right});
    expectColor(at(40, 50), {0, 1, 0, 1}, "left half of the lower image");
    expectColor(at(100, 50), kBlack, "right half of the lower image is not filled");
    expectColor(at(15, 50), kBlack, "left of the rect");
    expectColor(at(100, 150), {1, 0, 1, 1}, "filled from the right");
    expectColor(at(40, 150), kBlack, "unfilled left half");
}

TEST_F(RendererPixels, PicturesKeepTheirOrientation) {
    DrawCommand wide = image({0, 0, 200, 100}, {1, 1, 1, 1}, "halves");
    // This rect is centred on its own origin, so the transform turns it about its middle and then
    // moves that middle to (100, 150).
    DrawCommand turned = image({-50, -25, 100, 50}, {1, 1, 1, 1}, "halves");
    // A quarter turn anticlockwise about (100, 150): the red left half ends up below.
    turned.image.toWorld = Affine{0, 1, -1, 0, 100, 150};
    canvas_->render({wide, turned});
    expectColor(at(50, 50), {1, 0, 0, 1}, "left half red");
    expectColor(at(150, 50), {0, 0, 1, 1}, "right half blue");
    // The transform sends (x, y) to (100 - y, 150 + x), so this pixel comes from (-30, 0), in the
    // red left half.
    expectColor(at(100, 120), {1, 0, 0, 1}, "turned: red below");
    expectColor(at(100, 180), {0, 0, 1, 1}, "turned: blue above");
    // Turned, the picture is 50 wide and covers x from 75 to 125, so x = 30 lies outside it.
    expectColor(at(30, 150), kBlack, "turned: narrower than before");
}

TEST_F(RendererPixels, PreserveAspectCentresThePicture) {
    // The picture is 40x20, twice as wide as high. Fitted into a 200x200 rect it becomes 200x100
    // and is centred at y from 50 to 150.
    DrawCommand fitted = image({0, 0, 200, 200}, {1, 1, 1, 1}, "halves");
    fitted.image.preserveAspect = true;
    canvas_->render({fitted});
    expectColor(at(100, 20), kBlack, "below the fitted 200x100 picture");
    expectColor(at(50, 100), {1, 0, 0, 1}, "inside, red half");
    expectColor(at(150, 100), {0, 0, 1, 1}, "inside, blue half");
}

TEST_F(RendererPixels, AlphaBlendsOverWhatIsBelow) {
    canvas_->render({image({0, 0, 200, 200}, {1, 1, 1, 1}),
                     image({0, 0, 100, 200}, {0, 0, 0, 0.5f}),
                     image({100, 0, 100, 200}, {1, 0, 0, 0})});
    // Black at half alpha over white gives 0 * 0.5 + 1 * 0.5 = 0.5 in each channel.
    expectColor(at(50, 100), {0.5f, 0.5f, 0.5f, 1}, "half-transparent black over white");
    expectColor(at(150, 100), {1, 1, 1, 1}, "a transparent image leaves no trace");
}

TEST_F(RendererPixels, LaterCommandsDrawOnTop) {
    canvas_->render(
        {image({0, 0, 120, 120}, {1, 0, 0, 1}), image({80, 80, 120, 120}, {0, 0, 1, 1})});
    // Both images cover x and y from 80 to 120, so the order of the list alone decides the colour
    // here.
    expectColor(at(100, 100), {0, 0, 1, 1}, "the overlap shows the later image");
    expectColor(at(40, 40), {1, 0, 0, 1}, "the earlier image elsewhere");
}

TEST_F(RendererPixels, RadialFillSweepsClockwiseFromTheTop) {
    DrawCommand quarter = image({0, 0, 200, 200}, {1, 1, 0, 1});
    quarter.image.fillMethod = FillMethod::Radial360;
    quarter.image.fillAmount = 0.25f;
    canvas_->render({quarter});
    expectColor(at(150, 150), {1, 1, 0, 1}, "top right quarter filled");
    expectColor(at(50, 150), kBlack, "top left empty");
    expectColor(at(150, 50), kBlack, "bottom right empty");

    // 0.6 of a turn is 216 degrees: the top left and bottom left quarters, then 36 degrees into
    // the bottom right one.
    quarter.image.fillAmount = 0.6f;
    quarter.image.fillClockwise = false;
    canvas_->render({quarter});
    expectColor(at(50, 150), {1, 1, 0, 1}, "anticlockwise: top left first");
    expectColor(at(50, 50), {1, 1, 0, 1}, "then bottom left");
    // Seen from the centre this pixel lies about 246 degrees anticlockwise from the top, past the
    // 216 that are filled.
    expectColor(at(190, 60), kBlack, "past 0.6 of a turn: the bottom right's right edge");
    // The first render filled this quarter, so black here also shows that a render does not keep
    // the previous frame.
    expectColor(at(150, 150), kBlack, "top right last");
}

TEST_F(RendererPixels, RadialNinetyTurnsAboutItsCorner) {
    DrawCommand corner = image({0, 0, 200, 200}, {0, 1, 1, 1});
    corner.image.fillMethod = FillMethod::Radial90;
    corner.image.fillOrigin = 3;  // bottom left
    // Half of the quarter turn is 45 degrees. The sweep goes clockwise from the left edge, so it
    // fills the part between that edge and the diagonal.
    corner.image.fillAmount = 0.5f;
    canvas_->render({corner});
    expectColor(at(20, 150), {0, 1, 1, 1}, "above the diagonal");
    expectColor(at(150, 20), kBlack, "below the diagonal");
}

TEST_F(RendererPixels, ClipsConfineDrawingUntilPopped) {
    // The inner clip is narrowed by the outer one, and as the two do not meet, nothing is left to
    // draw in. Each clip needs its own pop, so two follow.
    canvas_->render({clip({50, 50, 50, 50}), image({0, 0, 200, 200}, {1, 0, 0, 1}),
                     clip({150, 150, 40, 40}),  // outside the outer clip: draws nothing
                     image({0, 0, 200, 200}, {0, 1, 0, 1}), pop(), pop(),
                     image({150, 0, 50, 50}, {0, 0, 1, 1})});
    // Red here shows that the green image did not escape the nested clip.
    expectColor(at(75, 75), {1, 0, 0, 1}, "inside the clip");
    expectColor(at(25, 25), kBlack, "outside the clip");
    // This pixel is inside the inner clip, so it would be green if that clip replaced the outer
    // one instead of being cut by it.
    expectColor(at(170, 170), kBlack, "an empty nested clip hides everything");
    expectColor(at(175, 25), {0, 0, 1, 1}, "after the pops nothing is clipped");
}

TEST_F(RendererPixels, TextIsDrawnInsideItsBox) {
    // The canvas starts out black, so black text needs the white image beneath it to be seen.
    canvas_->render(
        {image({0, 0, 200, 200}, {1, 1, 1, 1}), text("菜鳥", {10, 100, 180, 80}, kBlack, 60)});
    EXPECT_GT(darkPixels({10, 100, 180, 80}), 300);
    // The box of the text starts at y = 100. Stopping the count at 95 leaves a small margin below
    // it.
    EXPECT_EQ(darkPixels({0, 0, 200, 95}), 0);
}

TEST_F(RendererPixels, RichTextColoursItsRuns) {
    DrawCommand rich = text("<color=#ff0000>紅</color>黑", {0, 100, 200, 100}, kBlack, 80);
    // The colour tags are plain characters unless the text is marked as rich. The run outside the
    // tags keeps the command's own black.
    rich.text.rich = true;
    canvas_->render({image({0, 0, 200, 200}, {1, 1, 1, 1}), rich});
    int red = 0;
    for (float y = 100; y < 200; ++y) {
        for (float x = 0; x < 80; ++x) {
            const Color c = at(x, y);
            // Strong red with little green leaves out the white ground, whose green is 1, and the
            // black character, whose red is 0.
            red += c.r > 0.8f && c.g < 0.3f ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
    // At size 80 the second character starts near x = 80. The box begins there because red pixels
    // would count as dark as well.
    EXPECT_GT(darkPixels({80, 100, 100, 100}), 100);
}

TEST_F(RendererPixels, ASteadyFrameLaysOutAndRasterisesNoText) {
    const DrawList frame{text("第一行文字", {0, 0, 200, 100}, kBlack),
                         text("第二段：不同的字", {0, 100, 200, 100}, kBlack)};
    canvas_->render(frame);
    // The counts are running totals, not figures for one frame, so a frame that does no text work
    // leaves them as they were.
    const RenderStats first = canvas_->renderer().stats();
    EXPECT_EQ(first.textLayouts, 2u);
    EXPECT_GT(first.glyphsRasterised, 0u);
    canvas_->render(frame);
    const RenderStats second = canvas_->renderer().stats();
    EXPECT_EQ(second.textLayouts, first.textLayouts);
    EXPECT_EQ(second.glyphsRasterised, first.glyphsRasterised);
    // A moved text reuses its glyphs and its layout: only the transform changed.
    DrawList moved = frame;
    // Words, size and box stay the same and just the horizontal shift changes, so the stored
    // layout still fits.
    moved[0].text.toWorld.tx = 30;
    canvas_->render(moved);
    EXPECT_EQ(canvas_->renderer().stats().textLayouts, first.textLayouts);
    EXPECT_EQ(canvas_->renderer().stats().glyphsRasterised, first.glyphsRasterised);
}

TEST_F(RendererPixels, AMissingPictureIsLoggedOnceAndDrawnAsNothing) {
    const Resources resources(CASEBOOK_TEST_DATA_DIR, CASEBOOK_TEST_DATA_DIR);
    std::string error;
    // The fixture's canvas finds files through lookupPicture. This test needs the lookup that
    // works on a Resources object, hence a canvas of its own.
    auto canvas = OffscreenCanvas::create(kCanvas, sharedFonts(), picturesOf(resources), error);
    ASSERT_TRUE(canvas) << error;
    const DrawList frame{image({0, 0, 200, 200}, {1, 1, 1, 1}, "Evidence/NoSuchPicture")};
    canvas->render(frame);
    // The second frame asks for the same picture again, and the log must still hold one message
    // for it.
    canvas->render(frame);
    expectColor(canvas->pixel({100, 100}), kBlack, "nothing drawn");
    EXPECT_EQ(Log::count("picture not found: Evidence/NoSuchPicture"), 1u);
}

TEST_F(RendererPixels, AnUnreadablePictureIsLoggedOnceAndDrawnAsNothing) {
    const fs::path file = fs::temp_directory_path() / "casebook_test_broken.png";
    // The file exists under a name that lookupPicture can find, so the lookup succeeds and the
    // failure comes from reading the contents.
    std::ofstream(file) << "not a picture";
    const DrawList frame{image({0, 0, 200, 200}, {1, 1, 1, 1}, "casebook_test_broken")};
    canvas_->render(frame);
    canvas_->render(frame);
    expectColor(at(100, 100), kBlack, "nothing drawn");
    EXPECT_EQ(Log::count("picture 'casebook_test_broken'"), 1u);
    fs::remove(file);
}

// The build's packed copy of an SVG damaged after the build: in its pixels, or in its head.
TEST_F(RendererPixels, ADamagedPackedCopyIsLoggedOnceAndItsSvgDrawnInstead) {
    for (const bool damagedHead : {false, true}) {
        // Each round expects exactly one message, so the one from the round before has to go.
        Log::clear();
        const test::TempFolder folder;
        fs::create_directories(folder / "content/art");
        fs::create_directories(folder / "generated/art");
        const fs::path svg = folder / "content/art/halves.svg";
        fs::copy_file(fs::path(CASEBOOK_TEST_DATA_DIR) / "halves.svg", svg);
        // Puts the SVG an hour back, so that the copy written below is the newer of the two, as it
        // is after a build.
        fs::last_write_time(svg, fs::last_write_time(svg) - std::chrono::hours(1));
        // A green copy, so that a picture drawn from it would show.
        SDL_Surface* green =
            SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(green, nullptr, 0xFF00FF00);
        std::string problem;
        std::optional<std::string> packed = packPixels(green, problem);
        SDL_FreeSurface(green);
        ASSERT_TRUE(packed) << problem;
        // The first damage overwrites half of the eight-byte mark, so the file no longer looks
        // like a packed picture. The second keeps the head whole and cuts eight bytes from the
        // end, so the fault shows up in the pixels.
        if (damagedHead)
            packed->replace(0, 4, "XXXX");
        else
            packed->resize(packed->size() - 8);
        std::ofstream(folder / "generated/art/halves.pixels", std::ios::binary) << *packed;

        const Resources resources(folder / "content", folder / "generated");
        // The size must come out right even when the packed copy's own head is spoiled.
        EXPECT_EQ(resources.pictureSize("halves"), (Vec2{40, 20})) << damagedHead;
        std::string error;
        auto canvas = OffscreenCanvas::create(kCanvas, sharedFonts(), picturesOf(resources), error);
        ASSERT_TRUE(canvas) << error;
        const DrawList frame{image({0, 0, 200, 200}, {1, 1, 1, 1}, "halves")};
        canvas->render(frame);
        canvas->render(frame);
        // The packed copy is green all over, so red here and blue on the other side can come only
        // from the SVG.
        expectColor(canvas->pixel({50, 100}), {1, 0, 0, 1}, "the SVG's red half");
        expectColor(canvas->pixel({150, 100}), {0, 0, 1, 1}, "the SVG's blue half");
        EXPECT_EQ(Log::count("picture 'halves': the build's copy"), 1u) << damagedHead;
        // The copy is reported, but the picture itself is not, because its SVG could be drawn.
        EXPECT_EQ(Log::count("cannot be read"), 0u) << damagedHead;
    }
}

TEST_F(RendererPixels, PngPicturesAreReadWithTheirAlpha) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // Rows of four pixels take 16 bytes with no padding, so one index runs through the whole
    // surface. The first eight pixels are the top two rows, which SDL stores first and the canvas
    // shows at the larger y.
    for (int i = 0; i < 16; ++i)
        pixels[i] = SDL_MapRGBA(surface->format, 0, 255, 0, i < 8 ? 255 : 0);
    const fs::path file = fs::temp_directory_path() / "casebook_test_halfclear.png";
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
    SDL_FreeSurface(surface);
    canvas_->render({image({0, 0, 200, 200}, {1, 1, 1, 1}, "casebook_test_halfclear")});
    expectColor(at(100, 150), {0, 1, 0, 1}, "the opaque upper rows");
    expectColor(at(100, 50), kBlack, "the transparent lower rows");
    fs::remove(file);
}

TEST_F(RendererPixels, RunTimePixelsAreUploadedAgainWhenTheyChange) {
    auto frame = std::make_shared<PixelImage>();
    frame->width = 1;
    frame->height = 1;
    frame->rgba = {255, 0, 0, 255};
    frame->version = 1;
    DrawCommand video = image({0, 0, 200, 200}, {1, 1, 1, 1});
    video.image.pixels = frame;
    canvas_->render({video});
    expectColor(at(100, 100), {1, 0, 0, 1}, "first frame");
    // The command still points to this same image, so the bytes change in place, and the version
    // goes up with them to mark the new contents.
    frame->rgba = {0, 0, 255, 255};
    frame->version = 2;
    canvas_->render({video});
    expectColor(at(100, 100), {0, 0, 1, 1}, "next frame");
}

TEST(RendererWithoutFont, TextIsLoggedAndDrawnAsNothing) {
    Log::setStderrEnabled(false);
    // Cleared before the library is made, so the message found below belongs to this library.
    Log::clear();
    FontLibrary none(FontFace{"/no/such/font.ttc", 0}, std::nullopt);
    EXPECT_FALSE(none.available());
    EXPECT_TRUE(Log::contains("no font for texts"));
    std::string error;
    auto canvas = OffscreenCanvas::create(kCanvas, none, lookupPicture, error);
    ASSERT_TRUE(canvas) << error;
    // White lies under the text's box, so any black stroke at the tested pixel would show up.
    canvas->render({image({0, 0, 200, 200}, {1, 1, 1, 1}), text("菜鳥", {0, 0, 200, 200}, kBlack)});
    expectColor(canvas->pixel({100, 100}), {1, 1, 1, 1}, "no text drawn over the white");
    Log::setStderrEnabled(true);
}

TEST(OffscreenCanvasFile, SavesAPngOfTheFullCanvas) {
    std::string error;
    auto canvas = OffscreenCanvas::create({1125, 2436}, sharedFonts(), lookupPicture, error);
    ASSERT_TRUE(canvas) << error;
    // The image covers the lower half of the canvas, 1218 of 2436 rows.
    canvas->render({image({0, 0, 1125, 1218}, {1, 0, 0, 1})});
    const fs::path file = fs::temp_directory_path() / "casebook_test_canvas.png";
    ASSERT_TRUE(canvas->savePng(file, error)) << error;
    // The file is read back with SDL_image to check that it holds the canvas at full size, not
    // scaled down.
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 1125);
    EXPECT_EQ(back->h, 2436);
    SDL_FreeSurface(back);
    fs::remove(file);
    // Saving into a folder that does not exist must fail and name the path in the error.
    EXPECT_FALSE(canvas->savePng("/no/such/folder/x.png", error));
    EXPECT_NE(error.find("/no/such/folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
