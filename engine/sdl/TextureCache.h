#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/PixelImage.h"
#include "engine/sdl/ArgbSurface.h"

namespace engine {

// Where a picture's file lies: "Evidence/E_ch1_5_A" -> a PNG or SVG; empty when none. The
// lookup reports a picture it cannot find (the world's resources do, once each).
using PictureLookup = std::function<std::filesystem::path(const std::string& picture)>;

// The textures of one renderer: pictures from content (decoded once; a missing or unreadable
// one is drawn as nothing, and one that cannot be read is logged once) and pictures made at run
// time (uploaded again whenever their version changes, forgotten once they are no longer drawn).
// A renderer that draws straight into a surface keeps the decoded pixels of its pictures and
// makes their textures only when SDL has to draw one.
class TextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;  // through `sdlTexture` when the pixels are kept
        ArgbPicture pixels;              // when kept
        int width = 0;
        int height = 0;
        bool opaque = false;   // no pixel lets anything through: it may be copied without blending
        bool refused = false;  // SDL could not make its texture (said once in the log)
    };

    TextureCache(SDL_Renderer* renderer, PictureLookup lookup, bool keepPixels = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the picture is missing or unreadable.
    Texture* picture(const std::string& name);
    Texture* pixels(const std::shared_ptr<const PixelImage>& image);
    // The SDL texture of a picture, made now if only its pixels were kept; null when SDL
    // cannot make it.
    SDL_Texture* sdlTexture(Texture& texture);
    // How SDL samples this renderer's pictures drawn at another size.
    SDL_ScaleMode scaleMode() const { return scaleMode_; }
    // Drops run-time pictures that were not drawn since the last call.
    void endFrame();
    std::uint64_t loads() const { return loads_; }

  private:
    struct Dynamic {
        std::weak_ptr<const PixelImage> owner;
        Texture texture;
        std::uint64_t version = 0;
        bool used = false;
    };

    Texture load(const std::string& name);
    bool sdlTexture(Texture& texture, SDL_Surface* from);

    SDL_Renderer* renderer_;
    PictureLookup lookup_;
    bool keepPixels_;
    SDL_ScaleMode scaleMode_;
    std::unordered_map<std::string, Texture> pictures_;  // a null texture remembers a miss
    std::unordered_map<const PixelImage*, Dynamic> dynamic_;
    std::uint64_t loads_ = 0;
};

}  // namespace engine
