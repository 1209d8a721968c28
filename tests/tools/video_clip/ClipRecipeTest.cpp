/*
 * Checks the clip tool at three levels: recipe text to a parsed recipe, a recipe to painted
 * pixels, and painted frames to a video file and back. Painter tests load a small recipe through
 * the fixture, paint one moment and compare single pixels with a tolerance. The later tests open
 * clips rendered by the build, or one written on the spot, and compare decoded frames with what
 * was painted. The shipped clips must therefore be rendered before those tests run. Error tests
 * match the file and line at the front of the first message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/FfmpegClipWriter.h"
#include "engine/sdl/FfmpegVideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tools/video_clip/ClipPainter.h"

namespace clips {
namespace {

namespace fs = std::filesystem;

const fs::path kRecipes = fs::path(CASEBOOK_CONTENT_DIR) / "video";
const fs::path kRendered = fs::path(CASEBOOK_GENERATED_DIR) / "video";

struct Rgb {
    int r, g, b;
};

// Rows are packed without padding, four bytes to a pixel: in a picture 16 wide, pixel (10, 10)
// starts at byte (10 * 16 + 10) * 4 = 680. The fourth byte, alpha, is left out. Nothing checks the
// bounds, so x and y must lie inside the picture.
Rgb pixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// Compares channel by channel, so a failure shows which colour is off, and `what` tells which case
// it came from.
void expectNear(Rgb got, Rgb want, int tolerance, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// Keeps the log off stderr while a test runs, because many cases provoke errors on purpose, and
// switches it back on afterwards so that other tests in the same program still show theirs.
class ClipRecipes : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
    }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    // The name is the same on every call, so a second write in one test replaces the first recipe.
    // The stream closes within the statement, before the path is returned.
    fs::path write(const std::string& text) const {
        const fs::path file = folder_ / "clip.yaml";
        std::ofstream(file) << text;
        return file;
    }
    // Uses EXPECT because the ASSERT macros need a function returning void. After a failed load
    // the caller still gets the recipe, so later checks in that test may fail as a consequence.
    ClipRecipe load(const std::string& text) const {
        ClipRecipe recipe;
        std::vector<std::string> errors;
        EXPECT_TRUE(loadClipRecipe(write(text).string(), recipe, errors))
            << (errors.empty() ? "" : errors[0]);
        return recipe;
    }

    engine::test::TempFolder folder_;
};

// A 40 x 20 black picture with one white shape, read back pixel by pixel.
constexpr const char* kBlack = "size: [40, 20]\nfps: 10\nseconds: 2\nbackground: \"#000000\"\n";

TEST_F(ClipRecipes, ShapesCoverWhatTheyShouldWhenTheyShould) {
    struct Case {
        const char* shape;
        float seconds;
        int x, y;
        int white;  // expected grey level
    };
    // Shapes are centred on `at`. The 10 x 4 box reaches 5 pixels sideways and 2 up or down, so
    // the pixel 4 below its centre is black until the box is turned. The end time is exclusive:
    // with end 1 the circle is already gone at 1.0 s. With two cycles in 2 seconds, one cycle
    // lasts 1 s and runs from 0 up to 1 and back, which puts the peaks at 0.5 s and 1.5 s.
    const Case cases[] = {
        {"{shape: circle, at: [20, 10], radius: 5}", 0, 20, 10, 255},
        {"{shape: circle, at: [20, 10], radius: 5}", 0, 27, 10, 0},
        {"{shape: ring, at: [20, 10], radius: 8, thickness: 4}", 0, 28, 10, 255},
        {"{shape: ring, at: [20, 10], radius: 8, thickness: 4}", 0, 20, 10, 0},
        {"{shape: box, at: [20, 10], size: [10, 4]}", 0, 24, 11, 255},
        {"{shape: box, at: [20, 10], size: [10, 4]}", 0, 20, 14, 0},
        // Turned a quarter, the wide box stands upright.
        {"{shape: box, at: [20, 10], size: [10, 4], rotation: 90}", 0, 20, 14, 255},
        {"{shape: star, at: [20, 10], radius: 9}", 0, 19, 5, 255},
        {"{shape: star, at: [20, 10], radius: 9}", 0, 14, 3, 0},
        // Moving from x 5 to x 35 over the clip: halfway at 1 s.
        {"{shape: circle, at: [[5, 10], [35, 10]], radius: 2}", 1, 20, 10, 255},
        {"{shape: circle, at: [[5, 10], [35, 10]], radius: 2}", 1, 5, 10, 0},
        // Shown from 0.5 s to 1 s only.
        {"{shape: circle, at: [20, 10], radius: 5, start: 0.5, end: 1}", 0.2f, 20, 10, 0},
        {"{shape: circle, at: [20, 10], radius: 5, start: 0.5, end: 1}", 0.7f, 20, 10, 255},
        {"{shape: circle, at: [20, 10], radius: 5, start: 0.5, end: 1}", 1.0f, 20, 10, 0},
        // Half transparent.
        {"{shape: circle, at: [20, 10], radius: 5, alpha: 0.5}", 0, 20, 10, 128},
        {"{shape: circle, color: \"#ffffff80\", at: [20, 10], radius: 5}", 0, 20, 10, 128},
        // Fading in and out twice: fully there at a quarter and at three quarters, gone at half.
        {"{shape: circle, at: [20, 10], radius: 5, alpha: [0, 1], cycles: 2}", 0.5f, 20, 10, 255},
        {"{shape: circle, at: [20, 10], radius: 5, alpha: [0, 1], cycles: 2}", 1.0f, 20, 10, 0},
        {"{shape: circle, at: [20, 10], radius: 5, alpha: [0, 1], cycles: 2}", 1.5f, 20, 10, 255},
    };
    for (const Case& c : cases) {
        // The shape is added as a single list item under the shared header. Cases that name no
        // colour count on shapes being white by default.
        const ClipRecipe recipe = load(std::string(kBlack) + "shapes:\n  - " + c.shape + "\n");
        std::vector<std::uint8_t> rgba;
        paintFrame(recipe, c.seconds, rgba);
        const std::string what = std::string(c.shape) + " at " + std::to_string(c.seconds) +
                                 " s, pixel " + std::to_string(c.x) + "," + std::to_string(c.y);
        expectNear(pixelAt(rgba, recipe.width, c.x, c.y), {c.white, c.white, c.white}, 2, what);
    }
}

TEST_F(ClipRecipes, TheBackgroundRunsFromTopToBottomAndShapesKeepTheirOrder) {
    // Leaves out fps and seconds, so this load also depends on the recipe's defaults being valid.
    const ClipRecipe recipe = load(
        "size: [16, 20]\nbackground: [\"#ff0000\", \"#0000ff\"]\nshapes:\n"
        "  - {shape: circle, color: \"#00ff00\", at: [8, 10], radius: 4}\n"
        "  - {shape: circle, color: \"#ffffff\", at: [8, 10], radius: 2}\n");
    std::vector<std::uint8_t> rgba;
    paintFrame(recipe, 0, rgba);
    // Over 20 rows the colour moves by about 13 levels a row, so a tolerance of 1 demands that the
    // first and last rows hold the pure end colours.
    expectNear(pixelAt(rgba, 16, 0, 0), {255, 0, 0}, 1, "top row");
    expectNear(pixelAt(rgba, 16, 0, 19), {0, 0, 255}, 1, "bottom row");
    // Two pixels right of the centre is inside the green circle of radius 4 but must show nothing
    // of the white one of radius 2.
    expectNear(pixelAt(rgba, 16, 10, 10), {0, 255, 0}, 1, "the first shape");
    expectNear(pixelAt(rgba, 16, 8, 10), {255, 255, 255}, 1, "the later shape on top");
    EXPECT_EQ(rgba[3], 255);
}

TEST_F(ClipRecipes, BadRecipesSayFileAndLine) {
    struct Case {
        const char* text;
        const char* complaint;
    };
    // The texts cover range errors, wrong types, unknown fields and YAML features a recipe may not
    // use, such as a second document, an anchor or an alias. The line in the complaint is where
    // the fault stands: `glow` is on the second line of its shape, hence 3. A key that is itself a
    // list has no text, so it is reported as an unknown field with an empty name.
    const Case cases[] = {
        {"size: [31, 20]\n", ":1: width and height must be even"},
        {"fps: 0\n", ":1: fps must be from 1 to 60"},
        {"seconds: 40\n", ":1: seconds must be above 0"},
        {"background: \"#12345\"\n", ":1: expected a colour"},
        {"length: 3\n", ":1: unknown recipe field 'length'"},
        {"shapes:\n  - {shape: hexagon}\n", ":2: shape must be one of box, circle, ring, star"},
        {"shapes:\n  - {at: [1, 2]}\n", ":2: a shape needs 'shape'"},
        {"shapes:\n  - {shape: circle, at: [1]}\n", ":2: expected [x, y]"},
        {"shapes:\n  - {shape: circle,\n     glow: 3}\n", ":3: unknown shape field 'glow'"},
        {"shapes:\n  - {shape: circle, start: 2, end: 1}\n", ":2: a shape's start"},
        {"shapes:\n  - {shape: circle, ease: bounce}\n", ":2: ease must be one of"},
        {"shapes: [\n", ":2:"},
        {"- 1\n", ":1: a clip recipe is a mapping"},
        {"", ":1: a clip recipe is a mapping"},
        {"fps: 12.5\n", ":1: expected a whole number"},
        {"seconds: inf\n", ":1: expected a number"},
        {"seconds: nan\n", ":1: expected a number"},
        {"seconds: 2s\n", ":1: expected a number"},
        {"size: [40, 20]\n---\nsize: [40, 20]\n", ":2:"},
        {"background: &sky \"#000000\"\n", ":1:"},
        {"shapes:\n  - {shape: circle}\n  - *first\n", ":3:"},
        {"shapes:\n  - {shape: circle, at: [1, [2]]}\n", ":2: expected a number"},
        {"shapes:\n  - {shape: circle, cycles: -1}\n", ":2: cycles must not be negative"},
        {"shapes:\n  - {shape: circle, color: [1, 2]}\n", ":2: expected a colour"},
        {"shapes:\n  - {[shape]: circle, shape: box}\n", ":2: unknown shape field ''"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so errors[0] belongs to this text and not to an earlier one.
        ClipRecipe recipe;
        std::vector<std::string> errors;
        EXPECT_FALSE(loadClipRecipe(write(c.text).string(), recipe, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors[0].find(c.complaint), std::string::npos) << errors[0];
    }
}

TEST_F(ClipRecipes, NumbersReadTheSameWithOrWithoutQuotesAndSigns) {
    const ClipRecipe recipe = load(
        "size: [\"40\", +20]\nfps: '12'\nseconds: +1.5\nshapes:\n"
        "  - {shape: box, at: [-4.5, \"3\"], rotation: [0, -90]}\n");
    EXPECT_EQ(recipe.width, 40);
    EXPECT_EQ(recipe.height, 20);
    EXPECT_EQ(recipe.fps, 12);
    EXPECT_FLOAT_EQ(recipe.seconds, 1.5f);
    ASSERT_EQ(recipe.shapes.size(), 1u);
    // A single position fills both ends of the movement, which is why `from` and `to` can both be
    // read from one pair. The rotation gives its two ends separately.
    EXPECT_FLOAT_EQ(recipe.shapes[0].at.from.x, -4.5f);
    EXPECT_FLOAT_EQ(recipe.shapes[0].at.to.y, 3.0f);
    EXPECT_FLOAT_EQ(recipe.shapes[0].rotation.to, -90.0f);
}

TEST_F(ClipRecipes, ARecipeGivenAsTextIsNamedInItsMessages) {
    ClipRecipe recipe;
    std::vector<std::string> errors;
    EXPECT_TRUE(parseClipRecipe("fps: 12\n", "given.yaml", recipe, errors));
    EXPECT_EQ(recipe.fps, 12);
    EXPECT_FALSE(parseClipRecipe("size: [40, 20]\nfps: 0\n", "given.yaml", recipe, errors));
    ASSERT_EQ(errors.size(), 1u);
    // Compares the whole message, which pins the exact "name:line: text" form. The line is 2
    // because the bad fps stands below the size.
    EXPECT_EQ(errors[0], "given.yaml:2: fps must be from 1 to 60");
}

TEST_F(ClipRecipes, AMissingRecipeFileSaysSo) {
    ClipRecipe recipe;
    std::vector<std::string> errors;
    const std::string missing = (folder_ / "absent.yaml").string();
    EXPECT_FALSE(loadClipRecipe(missing, recipe, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(missing + ":1: cannot read", 0), 0u) << errors[0];
}

// The build rendered every recipe; each clip decodes to the recipe's size and length, and its
// frames show what the painter draws.
TEST_F(ClipRecipes, EveryShippedRecipeWasRenderedToAClipThatShowsIt) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kRecipes)) {
        if (entry.path().extension() != ".yaml")
            continue;
        ++count;
        ClipRecipe recipe;
        std::vector<std::string> errors;
        ASSERT_TRUE(loadClipRecipe(entry.path().string(), recipe, errors)) << errors[0];
        // The clip takes the recipe's file name with another extension: house_ad.yaml is looked up
        // as house_ad.mp4.
        const fs::path clip = kRendered / (entry.path().stem().string() + ".mp4");
        std::string error;
        auto decoder = engine::FfmpegVideoDecoder::open(clip, error);
        ASSERT_TRUE(decoder) << clip << ": " << error;
        EXPECT_EQ(decoder->width(), recipe.width);
        EXPECT_EQ(decoder->height(), recipe.height);
        // Allows one frame of difference, for example about 0.083 s at 12 fps.
        EXPECT_NEAR(decoder->length(), recipe.seconds, 1.0 / recipe.fps);
        // The times go forward through one decoder, and the last stays short of the clip's end so
        // that there is still a frame to show.
        for (float at : {0.0f, recipe.seconds * 0.5f, recipe.seconds * 0.9f}) {
            engine::PixelImage frame;
            ASSERT_TRUE(decoder->advanceTo(at, frame));
            std::vector<std::uint8_t> painted;
            paintFrame(recipe, at, painted);
            const int x = recipe.width / 2, y = recipe.height / 2;
            // Only the middle pixel is compared. The wide tolerance leaves room for what video
            // compression does to colours.
            expectNear(pixelAt(frame.rgba, frame.width, x, y), pixelAt(painted, recipe.width, x, y),
                       24, clip.string() + " at " + std::to_string(at) + " s");
        }
    }
    // Without this an empty recipe folder would pass, since the loop would check nothing.
    EXPECT_GE(count, 1);
}

TEST_F(ClipRecipes, AWorldPlaysTheHouseAdvertByNameWithoutBeingToldWhereItIs) {
    engine::World world;
    // The factory is in place before the player exists, so the clip can be opened when its name is
    // set.
    world.system<engine::VideoSystem>().setDecoderFactory(&engine::FfmpegVideoDecoder::make);
    auto* player = world.createNode("Video")->addComponent<engine::VideoPlayer>();
    player->setClip("house_ad");
    EXPECT_NEAR(player->length(), 5.0, 0.05);
}

TEST_F(ClipRecipes, TheWriterPutsThePaintedFramesInOrder) {
    const fs::path file = folder_ / "steps.mp4";
    // Gives levels 0, 60, 120 and 180. The steps are ten times the tolerance used below, so a
    // swapped, repeated or dropped frame can't pass for its neighbour.
    const auto grey = [](int index) { return static_cast<std::uint8_t>(index * 60); };
    std::string error;
    ASSERT_TRUE(engine::writeClip(
        file, 32, 16, 4, 4,
        [&](int index, std::vector<std::uint8_t>& rgba) {
            // The buffer arrives already sized, so the painter only fills it. Alpha is set to 255
            // to make the pixels opaque.
            for (std::size_t i = 0; i < rgba.size(); i += 4)
                rgba[i] = rgba[i + 1] = rgba[i + 2] = grey(index), rgba[i + 3] = 255;
        },
        error))
        << error;
    auto decoder = engine::FfmpegVideoDecoder::open(file, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_NEAR(decoder->length(), 1.0, 0.01);
    for (int index = 0; index < 4; ++index) {
        engine::PixelImage frame;
        // Four frames in one second start 0.25 s apart. The extra 0.01 s lands just inside a frame
        // (0.01, 0.26, 0.51, 0.76) and so avoids rounding at the border between two.
        ASSERT_TRUE(decoder->advanceTo(index * 0.25 + 0.01, frame));
        expectNear(pixelAt(frame.rgba, 32, 16, 8), {grey(index), grey(index), grey(index)}, 6,
                   "frame " + std::to_string(index));
    }
    // The same call with 0 frames must be refused.
    EXPECT_FALSE(engine::writeClip(file, 32, 16, 4, 0, {}, error));
}

}  // namespace
}  // namespace clips
