#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/PixelImage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Where a picture's file lies: "Evidence/E_ch1_5_A" -> a PNG or SVG; empty when none. The
// lookup reports a picture it cannot find (the world's resources do, once each).
using PictureLookup = std::function<std::filesystem::path(const std::string& picture)>;

// The textures of one renderer: pictures from content (decoded once; a missing or unreadable
// one is drawn as nothing, and one that cannot be read is logged once) and pictures made at run
// time (uploaded again whenever their version changes, forgotten once they are no longer drawn).
class TextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  // no pixel lets anything through: it may be copied without blending
    };

    TextureCache(SDL_Renderer* renderer, PictureLookup lookup);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the picture is missing or unreadable.
    const Texture* picture(const std::string& name);
    const Texture* pixels(const std::shared_ptr<const PixelImage>& image);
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

    SDL_Renderer* renderer_;
    PictureLookup lookup_;
    std::unordered_map<std::string, Texture> pictures_;  // a null texture remembers a miss
    std::unordered_map<const PixelImage*, Dynamic> dynamic_;
    std::uint64_t loads_ = 0;
};

}  // namespace engine
