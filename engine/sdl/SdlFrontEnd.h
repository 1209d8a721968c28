#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FrameTimes.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/FocusPause.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TextureCache.h"
#include "engine/ui/DrawListBuilder.h"

namespace engine {

class AudioBackend;
class FontLibrary;
class FrameClock;
class ScreenWarmup;
class SdlInput;
class SdlRenderer;
class World;

// When a run stops by itself; without either it runs until the window closes or the game
// quits.
struct RunLimits {
    std::optional<long> frames;
    std::optional<double> seconds;  // of unscaled game time
    // Asked once a frame: true ends the run after that frame (a stop signal).
    std::function<bool()> stop;
};

// The game in a window: frames at the display's rate (vsync; 60 a second where the display
// cannot keep step), the player's mouse, touch and keys as input, the world drawn letterboxed.
class SdlFrontEnd {
  public:
    static std::unique_ptr<SdlFrontEnd> open(Vec2 canvas, const WindowOptions& options,
                                             FontLibrary& fonts, PictureLookup lookup,
                                             std::string& error);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // What the window runs on, for the log.
    std::string description() const;
    // Frames until a limit, the game's own quit or the window's closing.
    void run(World& world, AudioBackend& audio, const RunLimits& limits);
    // What the last frame showed.
    const DrawList& lastFrame() const { return frame_; }
    // Told where each frame's time went, after its present.
    void observeFrames(FrameObserver observer) { observer_ = std::move(observer); }

    // For a caller that runs the frames itself (a script): from attach() to detach() the world
    // is the window's, its screen changes readied as in run().
    void attach(World& world, AudioBackend& audio);
    void detach();
    // One frame of an attached world and the rest after it: the player's input, a step by the
    // time since the last frame, drawing and presenting, then the pacing. False when the
    // player closed the window (no frame ran).
    bool frame();

  private:
    SdlFrontEnd() = default;
    void readyWhatIsShown(const World& world);
    bool drawFrame();
    void rest();

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    FocusPause hold_;
    DrawListBuilder builder_;
    DrawList frame_;
    FrameObserver observer_;
    World* world_ = nullptr;  // while attached
    AudioBackend* audio_ = nullptr;
    std::unique_ptr<ScreenWarmup> warmup_;
    std::unique_ptr<FrameClock> clock_;
};

}  // namespace engine
