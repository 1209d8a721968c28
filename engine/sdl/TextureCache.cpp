#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool everyPixelOpaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF)
                return false;
        }
    }
    return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, PictureLookup lookup)
    : renderer_(renderer), lookup_(std::move(lookup)) {}

TextureCache::~TextureCache() {
    for (auto& [name, t] : pictures_)
        SDL_DestroyTexture(t.texture);
    for (auto& [key, d] : dynamic_)
        SDL_DestroyTexture(d.texture.texture);
}

TextureCache::Texture TextureCache::load(const std::string& name) {
    const std::filesystem::path file = lookup_ ? lookup_(name) : std::filesystem::path();
    if (file.empty())
        return {};
    SDL_Surface* read = IMG_Load(file.string().c_str());
    SDL_Surface* surface =
        read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(read);
    if (!surface) {
        Log::warning("picture '" + name + "' (" + file.string() +
                     ") cannot be read: " + IMG_GetError());
        return {};
    }
    ++loads_;
    Texture t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h,
              everyPixelOpaque(surface)};
    SDL_FreeSurface(surface);
    if (!t.texture) {
        Log::warning("picture '" + name + "' cannot become a texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

const TextureCache::Texture* TextureCache::picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end())
        it = pictures_.emplace(name, load(name)).first;
    return it->second.texture ? &it->second : nullptr;
}

const TextureCache::Texture* TextureCache::pixels(const std::shared_ptr<const PixelImage>& image) {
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
                     image->width, image->height},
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
