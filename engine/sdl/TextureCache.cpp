#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/sdl/ArgbSurface.h"

namespace engine {
namespace {

// The sampling SDL gives a texture made now (from the scale-quality hint of the moment).
SDL_ScaleMode scaleModeOfNewTextures(SDL_Renderer* renderer) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe)
        SDL_GetTextureScaleMode(probe, &mode);
    SDL_DestroyTexture(probe);
    return mode;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, PictureLookup lookup, bool keepPixels)
    : renderer_(renderer),
      lookup_(std::move(lookup)),
      keepPixels_(keepPixels),
      scaleMode_(scaleModeOfNewTextures(renderer)) {}

TextureCache::~TextureCache() {
    for (auto& [name, t] : pictures_) {
        SDL_DestroyTexture(t.texture);
        freePicture(t.pixels);
    }
    for (auto& [key, d] : dynamic_)
        SDL_DestroyTexture(d.texture.texture);
}

TextureCache::Texture TextureCache::load(const std::string& name) {
    const std::filesystem::path file = lookup_ ? lookup_(name) : std::filesystem::path();
    if (file.empty())
        return {};
    SDL_Surface* read = IMG_Load(file.string().c_str());
    ArgbPicture picture = read ? argbPicture(read) : ArgbPicture{};
    if (!picture.pixels) {
        Log::warning("picture '" + name + "' (" + file.string() +
                     ") cannot be read: " + IMG_GetError());
        return {};
    }
    ++loads_;
    const SDL_Surface* surface = picture.pixels;
    Texture t{nullptr, picture, surface->w, surface->h, everyPixelOpaque(surface)};
    if (keepPixels_)
        return t;
    t.pixels = ArgbPicture{};
    const bool made = sdlTexture(t, picture.pixels);
    freePicture(picture);
    if (!made) {
        Log::warning("picture '" + name + "' cannot become a texture: " + SDL_GetError());
        return {};
    }
    return t;
}

bool TextureCache::sdlTexture(Texture& t, SDL_Surface* from) {
    t.texture = SDL_CreateTextureFromSurface(renderer_, from);
    if (!t.texture)
        return false;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, scaleMode_);
    return true;
}

SDL_Texture* TextureCache::sdlTexture(Texture& t) {
    if (!t.texture && !t.refused && t.pixels.pixels && !sdlTexture(t, t.pixels.pixels)) {
        t.refused = true;
        Log::warning(std::string("a picture cannot become a texture: ") + SDL_GetError());
    }
    return t.texture;
}

TextureCache::Texture* TextureCache::picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end())
        it = pictures_.emplace(name, load(name)).first;
    return it->second.texture || it->second.pixels.pixels ? &it->second : nullptr;
}

TextureCache::Texture* TextureCache::pixels(const std::shared_ptr<const PixelImage>& image) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4) {
        return nullptr;
    }
    Dynamic& d = dynamic_[image.get()];
    // The address may belong to a new picture after the old one died.
    const bool stale = d.owner.lock() != image;
    if (stale || d.texture.width != image->width || d.texture.height != image->height) {
        SDL_DestroyTexture(d.texture.texture);
        d = Dynamic{image,
                    {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, image->width, image->height),
                     {},
                     image->width,
                     image->height},
                    0,
                    false};
        if (!d.texture.texture)
            return nullptr;
        SDL_SetTextureBlendMode(d.texture.texture, SDL_BLENDMODE_BLEND);
        d.version = image->version - 1;
    }
    if (d.version != image->version) {
        SDL_UpdateTexture(d.texture.texture, nullptr, image->rgba.data(), image->width * 4);
        d.version = image->version;
    }
    d.used = true;
    return &d.texture;
}

void TextureCache::endFrame() {
    for (auto it = dynamic_.begin(); it != dynamic_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = dynamic_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
