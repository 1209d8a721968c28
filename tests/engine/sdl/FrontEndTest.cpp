/*
 * Runs the window front end against a real World and checks what a run leaves behind: frames
 * counted, draw commands kept, time held, the run ended. The fixture opens a software-rendered
 * window onto a world with one red panel, and the tests push SDL events into the queue before they
 * let frames run. Frames are driven in two ways: by run() with RunLimits, or by attach() and a
 * Harness that calls frame() until detach(). The icon test at the end needs no window and looks
 * only at the surface it gets.
 */
#include "engine/sdl/SdlFrontEnd.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A window on SDL's dummy video driver: the real loop, events and software renderer, no
// display.
class DummyWindow : public ::testing::Test {
  protected:
    // The driver has to be named before SDL_InitSubSystem, which reads the variable when it starts
    // video. The font library gets no files and the front end no picture function, which is enough
    // because the scene is one plain coloured Image. A failed ASSERT here skips the test body, yet
    // TearDown still runs, and resetting pointers that are still null does nothing.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Log::setStderrEnabled(false);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        fonts_ = std::make_unique<FontLibrary>(std::nullopt, std::nullopt);
        std::string error;
        front_ = SdlFrontEnd::open(world_.canvasSize(),
                                   WindowOptions{0.2f, false, false, RendererChoice::Software},
                                   *fonts_, {}, error);
        ASSERT_TRUE(front_) << error;
        Node* canvas = world_.createNode("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addChild("Panel")->addComponent<Image>()->setColor({1, 0, 0, 1});
    }
    // Undoes SetUp in reverse: the front end was opened with *fonts_ and owns a window, so it goes
    // before the fonts and before SDL's video subsystem.
    void TearDown() override {
        front_.reset();
        fonts_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Log::setStderrEnabled(true);
    }

    World world_;
    std::unique_ptr<FontLibrary> fonts_;
    NullAudioBackend audio_;
    std::unique_ptr<SdlFrontEnd> front_;
};

TEST_F(DummyWindow, RunsTheAskedNumberOfFramesAndDrawsThem) {
    EXPECT_NE(front_->description().find("software"), std::string::npos);
    front_->run(world_, audio_, RunLimits{3, std::nullopt, {}});
    EXPECT_EQ(world_.time().frame, 3u);
    // The one command is the Panel's image; the Canvas node adds none of its own.
    ASSERT_EQ(front_->lastFrame().size(), 1u);
    EXPECT_EQ(front_->lastFrame()[0].image.color, (Color{1, 0, 0, 1}));
}

TEST_F(DummyWindow, HoldsTheGameWhileMinimisedAndStopsWhenClosed) {
    // A scale other than 1, so that the check after the return proves the earlier value came back.
    world_.setTimeScale(0.5f);
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&minimised);
    front_->run(world_, audio_, RunLimits{1, std::nullopt, {}});
    EXPECT_EQ(world_.timeScale(), 0);
    EXPECT_TRUE(audio_.paused());

    // Restored is queued ahead of Escape, so the key reaches a world that is no longer held. The
    // limit of one frame matters too: backPressed() speaks of the current frame and a second one
    // would clear it.
    SDL_Event restored = minimised;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&restored);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    front_->run(world_, audio_, RunLimits{1, std::nullopt, {}});
    EXPECT_EQ(world_.timeScale(), 0.5f);
    EXPECT_FALSE(audio_.paused());
    EXPECT_TRUE(world_.input().backPressed());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::uint64_t before = world_.time().frame;
    // No limit is given, so only the queued quit can end this call.
    front_->run(world_, audio_, RunLimits{});
    EXPECT_EQ(world_.time().frame, before) << "a closed window runs no further frame";
}

TEST_F(DummyWindow, AStopAskedForEndsTheRunAfterThatFrame) {
    const std::uint64_t before = world_.time().frame;
    // The stop function is true from the start and still one frame runs, because it is asked after
    // a frame and not before the first.
    front_->run(world_, audio_, RunLimits{std::nullopt, std::nullopt, [] { return true; }});
    EXPECT_EQ(world_.time().frame, before + 1);
}

// A script in a window: the harness's frames are the window's, stepped by the time that
// really passed, each one drawn, presented and reported.
TEST_F(DummyWindow, AHarnessDrivenThroughTheWindowRunsInRealTime) {
    std::vector<FrameTimes> frames;
    front_->observeFrames([&](const FrameTimes& times) { frames.push_back(times); });
    front_->attach(world_, audio_);
    Harness harness(world_);
    harness.runFramesWith([this] { return front_->frame(); });
    const auto start = std::chrono::steady_clock::now();
    harness.seconds(0.25f);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    // The counts agree only because the world had run no frame before the observer was set.
    EXPECT_EQ(frames.size(), world_.time().frame);
    // The total spans the whole frame, so it is at least the sum of the three parts; 0.01 ms
    // allows for rounding.
    for (const FrameTimes& times : frames)
        EXPECT_GE(times.totalMs, times.stepMs + times.drawMs + times.presentMs - 0.01);
    ASSERT_EQ(front_->lastFrame().size(), 1u);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::uint64_t before = world_.time().frame;
    harness.frames(3);
    EXPECT_TRUE(harness.stopped()) << "a closed window stops the harness";
    EXPECT_EQ(world_.time().frame, before);
    front_->detach();
}

// A script's load in a window runs the frames the window takes to ready the screen, so the
// next command finds it shown.
TEST_F(DummyWindow, AScriptsLoadInAWindowWaitsUntilTheScreenIsShown) {
    const fs::path data = CASEBOOK_TEST_DATA_DIR;
    std::string error;
    // A second front end, because the fixture's was opened without a picture function. This one
    // turns a name into a file under the layouts' folder: "a/b" becomes data/a/b.svg.
    auto front = SdlFrontEnd::open(
        world_.canvasSize(), WindowOptions{0.2f, false, false, RendererChoice::Software}, *fonts_,
        [data](const std::string& p) { return data / (p + ".svg"); }, error);
    ASSERT_TRUE(front) << error;
    world_.setScreenSource(std::make_unique<LayoutScreenSource>(data));
    front->attach(world_, audio_);
    Harness harness(world_);
    harness.runFramesWith([&] { return front->frame(); });
    const std::uint64_t before = world_.time().frame;
    EXPECT_TRUE(harness.loadAtEndOfFrame("pictured"));
    EXPECT_EQ(world_.screenName(), "pictured");
    EXPECT_FALSE(world_.screenChangePending());
    EXPECT_GT(world_.time().frame, before);
    // The world belongs to the fixture and outlives this local front end, so the two are parted
    // first.
    front->detach();
}

// The limit is a fifth of the canvas, not the 0.3 the window opens at: 1125 / 5 = 225, and 2436 /
// 5 = 487.2, kept as 487.
TEST_F(DummyWindow, TheWindowCannotBeMadeSmallerThanReadableText) {
    std::string error;
    auto window = SdlWindow::open(
        "t", {1125, 2436}, WindowOptions{0.3f, false, false, RendererChoice::Software}, error);
    ASSERT_TRUE(window) << error;
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window->window(), &w, &h);
    EXPECT_EQ(w, 225);
    EXPECT_EQ(h, 487);
    SDL_SetWindowSize(window->window(), 40, 40);
    EXPECT_GE(window->size().x, 225);
    EXPECT_GE(window->size().y, 487);
}

TEST(WindowIcon, IsTheGameMarkFittedIntoASquare) {
    SDL_Surface* icon = windowIconFrom(fs::path(CASEBOOK_CONTENT_DIR) / "art/UI/logo_mark.svg");
    ASSERT_TRUE(icon) << SDL_GetError();
    EXPECT_EQ(icon->w, 128);
    EXPECT_EQ(icon->h, 128);
    // Reads 32-bit pixels with alpha in the top byte, then red, green and blue. The pitch is a
    // row's length in bytes, so a quarter of it is the row in pixels: with a pitch of 512, (20,
    // 64) is entry 64 * 128 + 20 = 8212.
    const auto pixel = [icon](int x, int y) {
        return static_cast<const Uint32*>(icon->pixels)[y * icon->pitch / 4 + x];
    };
    EXPECT_EQ(pixel(0, 0) >> 24, 0u) << "outside the round mark: transparent";
    // Left of the lens, inside the disc: the mark's dark blue #1f2a44.
    const Uint32 blue = pixel(20, 64);
    EXPECT_EQ(blue >> 24, 255u);
    EXPECT_NEAR(static_cast<int>((blue >> 16) & 0xFF), 0x1f, 3);
    EXPECT_NEAR(static_cast<int>(blue & 0xFF), 0x44, 3);
    // The surface belongs to the caller, who frees it. A file that does not exist gives null, not
    // a blank icon.
    SDL_FreeSurface(icon);
    EXPECT_EQ(windowIconFrom(fs::path("/no/such/icon.svg")), nullptr);
}

}  // namespace
}  // namespace engine
