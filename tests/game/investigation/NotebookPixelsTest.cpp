/*
 * Draws the notebook screen without a window and checks the colour of single points at chosen
 * moments of the opening, the hint and the warning. A test advances the simulated time, calls
 * draw() and then samples with at(). Sampling reads the picture last rendered, so a change in the
 * world is not seen until the next draw().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "game/data/NoteHintTarget.h"
#include "tests/game/investigation/NotebookFixture.h"

namespace game {
namespace {

// The notebook drawn by the software renderer at full size, as a screenshot is; each picture
// is also written to the build folder to be looked at.
class NotebookPixelsTest : public test::NotebookFixture {
  protected:
    void SetUp() override {
        NotebookFixture::SetUp();
        fonts_ = std::make_unique<engine::FontLibrary>(engine::findChineseFont(false),
                                                       engine::findChineseFont(true));
        std::string error;
        canvas_ = engine::OffscreenCanvas::create(
            world->canvasSize(), *fonts_, engine::picturesOf(world->system<engine::Resources>()),
            error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use canvas_
        // without checking it.
        ASSERT_TRUE(canvas_) << error;
    }

    void draw(const std::string& file) {
        canvas_->render(engine::DrawListBuilder().build(*world));
        std::string error;
        EXPECT_TRUE(canvas_->savePng(std::filesystem::path(CASEBOOK_BINARY_DIR) / file, error))
            << error;
    }
    // From the canvas centre, y up.
    engine::Color at(float x, float y) const { return canvas_->pixel({562.5f + x, 1218 + y}); }

    // Channels run from 0 to 1, so the tolerance allows about 7 steps of 255. Alpha is not
    // compared.
    static bool near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f &&
               std::abs(a.b - b.b) < 0.03f;
    }

    // The canvas is created with a reference to the fonts. Members are destroyed in reverse order,
    // so the fonts must stay declared before it.
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
};

const engine::Color kShutter{0x1F / 255.0f, 0x2A / 255.0f, 0x44 / 255.0f, 1};
const engine::Color kPaper{0xF7 / 255.0f, 0xF1 / 255.0f, 0xE3 / 255.0f, 1};
// The same colour as the shutters, so only the place and the moment tell the two apart.
const engine::Color kOptionGround{0x1F / 255.0f, 0x2A / 255.0f, 0x44 / 255.0f, 1};
const engine::Color kMarker{0xD6 / 255.0f, 0x45 / 255.0f, 0x45 / 255.0f, 1};
const engine::Color kStar{0xF2 / 255.0f, 0xB5 / 255.0f, 0x44 / 255.0f, 1};

TEST_F(NotebookPixelsTest, TheShuttersCoverTheStageThenThePageShowsTheQuestion) {
    openScreen();
    draw("notebook_hidden.png");
    // The shutter points are sampled before opening too, which shows that the stage itself does
    // not have that colour there.
    EXPECT_FALSE(near(at(-450, 900), kShutter)) << "hidden, the notebook shows nothing";

    reachQuizPoint("First quiz");
    harness->seconds(2.4f);
    draw("notebook_shutters.png");
    EXPECT_TRUE(near(at(-450, 900), kShutter)) << "upper shutter";
    EXPECT_TRUE(near(at(-450, -900), kShutter)) << "lower shutter";
    EXPECT_FALSE(near(at(0, 0), kShutter)) << "the title between them";

    // Only the rest of the opening time, as 2.4 s of it have already passed.
    harness->seconds(test::NotebookFixture::kOpened - 2.4f);
    draw("notebook_question.png");
    EXPECT_TRUE(near(at(-500, 600), kPaper)) << "the page, beside the options";
    // The options' pictures (600 x 450 drawn at 640 x 480) have a dark ground.
    EXPECT_TRUE(near(at(-250, 600), kOptionGround)) << "option A's picture";
    EXPECT_TRUE(near(at(-250, -100), kOptionGround)) << "option B's picture";
    // Option A's top-left corner, where the hint's star will stand.
    EXPECT_FALSE(near(at(-310, 630), kStar));

    // The wrong option is chosen on purpose: the star must mark the right answer, A, and not the
    // current choice.
    choose("Note3", "B");
    world->findComponent<NoteHintTarget>()->NoteTool();
    harness->seconds(0.7f);
    draw("notebook_hint.png");
    EXPECT_TRUE(near(at(-310, 630), kStar)) << "the star on the right option";
    // The same corner of option B, which lies 700 units lower: 630 - 700 = -70.
    EXPECT_FALSE(near(at(-310, -70), kStar)) << "none on the other";
}

TEST_F(NotebookPixelsTest, TheWarningStandsBetweenTheOptionsAndTheConfirmButton) {
    openScreen();
    openFirstSet();
    // Nothing has been chosen, so confirming brings up the warning instead of recording an answer.
    confirm("Note3");
    harness->seconds(0.6f);
    draw("notebook_warning.png");
    EXPECT_TRUE(near(at(-290, -700), kMarker)) << "the warning's mark, left of its text";
    // The warning is now 2.1 s old and must have gone by itself.
    harness->seconds(1.5f);
    draw("notebook_warning_gone.png");
    EXPECT_FALSE(near(at(-290, -700), kMarker)) << "gone again";
}

}  // namespace
}  // namespace game
