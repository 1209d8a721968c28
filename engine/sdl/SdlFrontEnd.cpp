#include "engine/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Stopwatch.h"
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
// Before the first frame nothing else waits: the readying takes as long as it needs.
constexpr double kReadyAtOnceMs = 1000;

}  // namespace

// The time from one frame to the next, and the sleep that paces them without vsync.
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

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::open(Vec2 canvas, const WindowOptions& options,
                                               FontLibrary& fonts, PictureLookup lookup,
                                               std::string& error) {
    std::unique_ptr<SdlWindow> window = SdlWindow::open("菜鳥調查員事件簿", canvas, options, error);
    if (!window)
        return nullptr;
    if (!window->setIcon(lookup ? lookup(kIconPicture) : PictureFiles()))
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
    detach();
    renderer_.reset();
    window_.reset();
}

std::string SdlFrontEnd::description() const {
    return "renderer " + window_->rendererName() +
           (window_->accelerated() ? " (GPU" : " (software") +
           (window_->vsync() ? ", vsync)" : ", 60 frames a second)");
}

void SdlFrontEnd::attach(World& world, AudioBackend& audio) {
    detach();
    world_ = &world;
    audio_ = &audio;
    // In a window a screen change waits for the next screen's pictures and glyphs, and the
    // screens' layouts are read ahead while the player is on the first one.
    warmup_ = std::make_unique<ScreenWarmup>(*renderer_);
    world.setScreenPreparer(warmup_.get());
    // The screen shown first, so that reading every layout ahead does not take the cores of
    // a small phone from it.
    readyWhatIsShown(world);
    if (ScreenSource* source = world.screenSource())
        source->startReadingAhead();
    clock_ = std::make_unique<FrameClock>();
}

// The screen already loaded (the first one) is readied with every decode worker and glyph
// painter at once, instead of picture by picture and glyph by glyph in the first frame's
// drawing, which kept the first present waiting.
void SdlFrontEnd::readyWhatIsShown(const World& world) {
    ScreenLook shown;
    for (const Node* root : world.roots()) {
        ScreenLook look = lookOf(*root);
        shown.pictures.insert(shown.pictures.end(), look.pictures.begin(), look.pictures.end());
        std::move(look.texts.begin(), look.texts.end(), std::back_inserter(shown.texts));
    }
    renderer_->prepare(shown.pictures, std::move(shown.texts));
    while (!renderer_->advancePreparation(kReadyAtOnceMs))
        SDL_Delay(1);
}

void SdlFrontEnd::detach() {
    if (world_)
        world_->setScreenPreparer(nullptr);
    warmup_.reset();
    world_ = nullptr;
    audio_ = nullptr;
}

bool SdlFrontEnd::frame() {
    if (!drawFrame())
        return false;
    rest();
    return true;
}

bool SdlFrontEnd::drawFrame() {
    World& world = *world_;
    const Stopwatch whole;
    PlatformSignals signals;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        input_->handle(event, window_->inputLetterbox(), window_->size(), world.input(), signals);
    if (signals.quit)
        return false;
    if (signals.pause)
        hold_.pause(world, *audio_);
    if (signals.resume)
        hold_.resume(world, *audio_);
    FrameTimes times;
    Stopwatch part;
    world.step(static_cast<float>(clock_->tick()));
    times.stepMs = part.lap();
    builder_.build(world, frame_);
    renderer_->render(frame_);
    times.presentMs = renderer_->lastPresentMs();
    times.drawMs = part.lap() - times.presentMs;
    times.totalMs = whole.ms();
    if (observer_)
        observer_(times);
    return true;
}

void SdlFrontEnd::rest() {
    if (!window_->vsync())
        clock_->pace();
    if (hold_.paused())
        SDL_WaitEventTimeout(nullptr, kHeldWaitMs);
}

void SdlFrontEnd::run(World& world, AudioBackend& audio, const RunLimits& limits) {
    attach(world, audio);
    long frames = 0;
    const double start = world.time().unscaledTime;
    FrameSteps steps;
    steps.frame = [&] {
        if (!drawFrame())
            return false;
        ++frames;
        return !(world.quitRequested() || (limits.stop && limits.stop()) ||
                 (limits.frames && frames >= *limits.frames) ||
                 (limits.seconds && world.time().unscaledTime - start >= *limits.seconds));
    };
    steps.rest = [this] { rest(); };
    runFrames(steps);
    detach();
}

}  // namespace engine
