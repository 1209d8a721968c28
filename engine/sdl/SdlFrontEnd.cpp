#include "engine/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/ScreenWarmup.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
namespace {

constexpr double kFallbackFrame = 1.0 / 60;
// The game's mark, from the UI kit.
constexpr const char* kIconPicture = "UI/logo_mark";
// A frame longer than this (a debugger stop, a dragged window) counts as this long, so
// timers do not leap.
constexpr double kLongestFrame = 0.1;
// While held, the loop looks for events this often instead of spinning.
constexpr int kHeldWaitMs = 100;

class FrameClock {
  public:
    FrameClock() : last_(SDL_GetPerformanceCounter()) {}

    double tick() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds =
            static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        return std::clamp(seconds, 0.0, kLongestFrame);
    }

    // Without vsync the loop sleeps out the rest of a 60th of a second.
    void pace() const {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < kFallbackFrame)
            SDL_Delay(static_cast<Uint32>((kFallbackFrame - spent) * 1000));
    }

  private:
    Uint64 last_;
};

}  // namespace

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::open(Vec2 canvas, const WindowOptions& options,
                                               FontLibrary& fonts, PictureLookup lookup,
                                               std::string& error) {
    std::unique_ptr<SdlWindow> window = SdlWindow::open("菜鳥調查員事件簿", canvas, options, error);
    if (!window)
        return nullptr;
    if (!window->setIcon(lookup ? lookup(kIconPicture) : std::filesystem::path()))
        Log::info(std::string("the window has no icon: the picture ") + kIconPicture +
                  " cannot be read");
    std::unique_ptr<SdlFrontEnd> front(new SdlFrontEnd());
    front->renderer_ =
        std::make_unique<SdlRenderer>(window->renderer(), canvas, fonts, std::move(lookup));
    front->window_ = std::move(window);
    front->input_ = std::make_unique<SdlInput>();
    return front;
}

SdlFrontEnd::~SdlFrontEnd() {
    renderer_.reset();
    window_.reset();
}

std::string SdlFrontEnd::description() const {
    return "renderer " + window_->rendererName() +
           (window_->accelerated() ? " (GPU" : " (software") +
           (window_->vsync() ? ", vsync)" : ", 60 frames a second)");
}

void SdlFrontEnd::run(World& world, AudioBackend& audio, const RunLimits& limits) {
    FrameClock clock;
    long frames = 0;
    // In a window a screen change waits for the next screen's pictures and glyphs, and the
    // screens' layouts are read ahead while the player is on the first one.
    ScreenWarmup warmup(*renderer_);
    world.setScreenPreparer(&warmup);
    if (ScreenSource* source = world.screenSource())
        source->startReadingAhead();
    const std::unique_ptr<World, void (*)(World*)> unhook(
        &world, [](World* w) { w->setScreenPreparer(nullptr); });
    const double start = world.time().unscaledTime;
    FrameSteps steps;
    steps.frame = [&] {
        PlatformSignals signals;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            input_->handle(event, window_->inputLetterbox(), window_->size(), world.input(),
                           signals);
        if (signals.quit)
            return false;
        if (signals.pause)
            hold_.pause(world, audio);
        if (signals.resume)
            hold_.resume(world, audio);
        world.step(static_cast<float>(clock.tick()));
        builder_.build(world, frame_);
        renderer_->render(frame_);
        ++frames;
        if (limits.afterFrame)
            limits.afterFrame();
        return !(world.quitRequested() || (limits.stop && limits.stop()) ||
                 (limits.frames && frames >= *limits.frames) ||
                 (limits.seconds && world.time().unscaledTime - start >= *limits.seconds));
    };
    steps.rest = [&] {
        if (!window_->vsync())
            clock.pace();
        if (hold_.paused())
            SDL_WaitEventTimeout(nullptr, kHeldWaitMs);
    };
    runFrames(steps);
}

void SdlFrontEnd::forgetPicture(const std::string& name) {
    renderer_->textures().forget(name);
}

}  // namespace engine
