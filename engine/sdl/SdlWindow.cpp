/*
 * Opens a resizable window sized from the canvas, gives it a renderer, and hands both out as one
 * owning object. SdlWindow::open undoes the earlier steps when a later one fails, so a caller gets
 * either a complete window or null with a reason. Icons are drawn apart from this, as plain
 * surfaces that setIcon passes to SDL and then frees.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/PictureFile.h"

namespace engine {
namespace {

// A window that fills most of the display's height leaves room for the desktop's bars.
constexpr float kDisplayShare = 0.9f;
constexpr int kIconSize = 128;

// With a scale of 0 or less the tighter side of the display decides: a 1920 x 1080 canvas on 1920
// x 1040 usable units gives 0.9 * min(1, 0.963) = 0.867, a window of 1664 x 936.
Vec2 windowSizeFor(Vec2 canvas, float scale) {
    if (scale <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            scale = kDisplayShare * std::min(usable.w / canvas.x, usable.h / canvas.y);
        } else {
            scale = 0.3f;
        }
    }
    scale = std::max(scale, SdlWindow::kMinimumScale);
    return {std::round(canvas.x * scale), std::round(canvas.y * scale)};
}

SDL_Renderer* createRenderer(SDL_Window* window, const WindowOptions& options) {
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Automatic and Gpu take the same path: both fall back to software when the GPU renderer does
    // not open.
    if (options.renderer != RendererChoice::Software) {
        if (SDL_Renderer* gpu = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync))
            return gpu;
        Log::warning(std::string("no GPU renderer (") + SDL_GetError() + "); drawing in software");
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, Vec2 canvas,
                                           const WindowOptions& options, std::string& error) {
    // SDL reads this hint when a texture is made, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const Vec2 size = windowSizeFor(canvas, options.scale);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(size.x), static_cast<int>(size.y), flags);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    // The same share and rounding as the lower limit in windowSizeFor, so no smaller size is asked
    // for above.
    SDL_SetWindowMinimumSize(window,
                             static_cast<int>(std::round(canvas.x * SdlWindow::kMinimumScale)),
                             static_cast<int>(std::round(canvas.y * SdlWindow::kMinimumScale)));
    SDL_Renderer* renderer = createRenderer(window, options);
    if (!renderer) {
        error = std::string("no renderer: ") + SDL_GetError();
        // No SdlWindow owns the window yet, so it is destroyed by hand, after the error text has
        // been copied.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> made(new SdlWindow(window, renderer, canvas));
    SDL_RendererInfo info;
    // The flags passed at creation are only requests; these are what the renderer really got. Both
    // stay false if SDL cannot tell.
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        made->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        made->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    return made;
}

SDL_Surface* windowIconFrom(const PictureFiles& files) {
    if (files.file.empty())
        return nullptr;
    DecodedPicture decoded = readPictureFiles(files);
    SDL_Surface* picture = decoded.picture.pixels;
    if (!picture)
        return nullptr;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        // Fitted into the square, centred, the rest transparent.
        const float fit = std::min(static_cast<float>(kIconSize) / static_cast<float>(picture->w),
                                   static_cast<float>(kIconSize) / static_cast<float>(picture->h));
        // A 400 x 200 picture has fit 0.32 and becomes 128 x 64 at (0, 32). A 1000 x 2 one would
        // round to a height of 0, hence the minimum of 1.
        const int w = std::max(1, static_cast<int>(std::lround(picture->w * fit)));
        const int h = std::max(1, static_cast<int>(std::lround(picture->h * fit)));
        SDL_Rect at{(kIconSize - w) / 2, (kIconSize - h) / 2, w, h};
        // Copies alpha as it is; blending onto the transparent square would darken
        // half-transparent edges.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture, nullptr, icon, &at);
    }
    freePicture(decoded.picture);
    return icon;
}

bool SdlWindow::setIcon(const PictureFiles& files) {
    SDL_Surface* icon = windowIconFrom(files);
    if (!icon)
        return false;
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
    return true;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, Vec2 canvas)
    : window_(window), renderer_(renderer), canvas_(canvas) {}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

Vec2 SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
