#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"
#include "engine/sdl/PictureFile.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

enum class RendererChoice { Automatic, Gpu, Software };

struct WindowOptions {
    float scale = 0;  // window size as a share of the reference canvas; 0 fits the display
    bool fullscreen = false;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Automatic;
};

// A picture (its file, or the SVG a damaged packed copy was drawn from) as a window icon: 128 x 128
// ARGB pixels, the picture fitted in, or null when it cannot be read.
SDL_Surface* windowIconFrom(const PictureFiles& files);

// The game's window and its renderer: the GPU one where it opens (synchronised with the
// display when asked), else SDL's software renderer. Resizable; the canvas is letterboxed.
class SdlWindow {
  public:
    // Null, with the reason in `error`, when no window opens.
    static std::unique_ptr<SdlWindow> open(const std::string& title, Vec2 canvas,
                                           const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The window's smallest size, a share of the canvas: below it texts are too small to read.
    static constexpr float kMinimumScale = 0.2f;
    // The picture at `file` (PNG, SVG ...) as the window's icon; false when it cannot be read.
    bool setIcon(const PictureFiles& files);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    bool accelerated() const { return accelerated_; }
    std::string rendererName() const;
    Vec2 size() const;
    // Maps window coordinates, as mouse events carry them, to the canvas.
    Letterbox inputLetterbox() const { return Letterbox(canvas_, size()); }

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, Vec2 canvas);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Vec2 canvas_;
    bool vsync_ = false;
    bool accelerated_ = false;
};

}  // namespace engine
