#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class FontLibrary;
class SdlRenderer;

// How an off-screen canvas puts pixels on its surface. Direct draws fills, upright pictures and
// upright text straight into it, as SDL would, only faster; SdlOnly leaves every pixel to SDL's
// software renderer, the reference Direct is checked and measured against.
enum class PixelPath { Direct, SdlOnly };

// The reference canvas at full size in memory, drawn by SDL's software renderer: screenshots,
// headless frames and pixel tests.
class OffscreenCanvas {
  public:
    // Null, with the reason in `error`, when the surface cannot be made.
    static std::unique_ptr<OffscreenCanvas> create(Vec2 canvasSize, FontLibrary& fonts,
                                                   PictureLookup lookup, std::string& error,
                                                   PixelPath path = PixelPath::Direct);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    void render(const DrawList& list);
    // Encoded in memory and then written whole, so a full disk or a missing folder is an
    // error and a half-written PNG never takes the place of a good one.
    bool savePng(const std::filesystem::path& file, std::string& error) const;
    // The colour at a canvas point (origin bottom left, y up).
    Color pixel(Vec2 canvasPoint) const;
    // The surface itself (ARGB8888), for comparing whole frames.
    const SDL_Surface& surface() const { return *surface_; }

  private:
    OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* software);

    SDL_Surface* surface_;
    SDL_Renderer* software_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
