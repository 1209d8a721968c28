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

// The reference canvas at full size in memory, drawn by SDL's software renderer: screenshots,
// headless frames and pixel tests.
class OffscreenCanvas {
  public:
    // Null, with the reason in `error`, when the surface cannot be made.
    static std::unique_ptr<OffscreenCanvas> create(Vec2 canvasSize, FontLibrary& fonts,
                                                   PictureLookup lookup, std::string& error);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    void render(const DrawList& list);
    bool savePng(const std::filesystem::path& file, std::string& error) const;
    // The colour at a canvas point (origin bottom left, y up).
    Color pixel(Vec2 canvasPoint) const;

  private:
    OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* software);

    SDL_Surface* surface_;
    SDL_Renderer* software_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
