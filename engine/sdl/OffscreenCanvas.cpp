/*
 * Draws a DrawList into a surface in memory and reads it back as a PNG or as single colours.
 * create() builds three layers, the surface, SDL's software renderer on it and the SdlRenderer on
 * top, and render() passes through them. The canvas owns all three.
 */
#include "engine/sdl/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/WholeFiles.h"
#include "engine/sdl/PngBytes.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(Vec2 canvasSize, FontLibrary& fonts,
                                                         PictureLookup lookup, std::string& error,
                                                         PixelPath path) {
    // Rounded to the nearest whole pixel, so 719.6 gives 720.
    const int w = static_cast<int>(std::lround(canvasSize.x));
    const int h = static_cast<int>(std::lround(canvasSize.y));
    // The format the textures have, so SDL's blitters need no conversion per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("no memory for a canvas: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    if (!software) {
        error = std::string("no software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas(surface, software));
    // Only the direct path is given the surface; with null, the renderer has just SDL's renderer
    // to draw through.
    canvas->renderer_ =
        std::make_unique<SdlRenderer>(software, canvasSize, fonts, std::move(lookup),
                                      path == PixelPath::Direct ? surface : nullptr);
    return canvas;
}

OffscreenCanvas::OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* software)
    : surface_(surface), software_(software) {}

OffscreenCanvas::~OffscreenCanvas() {
    // Taken down from the top: the SdlRenderer uses the software renderer, which draws into the
    // surface without owning it.
    renderer_.reset();
    SDL_DestroyRenderer(software_);
    SDL_FreeSurface(surface_);
}

void OffscreenCanvas::render(const DrawList& list) {
    renderer_->render(list);
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string& error) const {
    std::vector<std::byte> png;
    // Nothing is written unless the encoding succeeded, and `error` comes from whichever step
    // failed.
    return encodePng(*surface_, png, error) && replaceWholeFile(file, png, error);
}

Color OffscreenCanvas::pixel(Vec2 canvasPoint) const {
    const int x = static_cast<int>(std::floor(canvasPoint.x));
    // Surface rows run downwards while canvas y runs up: on a surface 720 high, y 0.5 reads row
    // 719 and y 719.5 reads row 0. A point outside gives transparent black.
    const int y = surface_->h - 1 - static_cast<int>(std::floor(canvasPoint.y));
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return Color{0, 0, 0, 0};
    // The pitch is in bytes and may exceed the width times 4, so the row is found by bytes and the
    // pixel copied out.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, sizeof value);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
