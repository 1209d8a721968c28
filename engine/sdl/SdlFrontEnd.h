#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/sdl/FocusPause.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TextureCache.h"
#include "engine/ui/DrawListBuilder.h"

namespace engine {

class AudioBackend;
class FontLibrary;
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
    // Called after each frame is drawn, between frames (the content watcher looks then).
    std::function<void()> afterFrame;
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
    void run(World& world, AudioBackend& audio, const RunLimits& limits);
    // What the last frame showed.
    const DrawList& lastFrame() const { return frame_; }
    // The picture's file was edited: the window draws it from the file again.
    void forgetPicture(const std::string& name);

  private:
    SdlFrontEnd() = default;

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    FocusPause hold_;
    DrawListBuilder builder_;
    DrawList frame_;
};

}  // namespace engine
