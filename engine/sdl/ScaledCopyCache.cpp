/*
 * A stretched copy is looked up by source, part, size and scale mode, and is made and stored on a
 * miss.
 */
#include "engine/sdl/ScaledCopyCache.h"

#include <functional>

namespace engine {

std::size_t ScaledCopyCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.source);
    // The order of the fields counts, so 20x10 and 10x20 normally hash apart.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, static_cast<int>(k.mode)})
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

SDL_Surface* ScaledCopyCache::copy(SDL_Surface* source, const SDL_Rect& from, int width, int height,
                                   SDL_ScaleMode mode) {
    const Key key{source, from.x, from.y, from.w, from.h, width, height, mode};
    if (SDL_Surface* kept = copies_.find(key))
        return kept;
    // Asked before stretching, so no work goes into a copy too large to keep.
    if (!copies_.fits(width, height))
        return nullptr;
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled)
        return nullptr;
    SDL_Rect part = from;
    SDL_Rect whole{0, 0, width, height};
    // Every mode other than nearest is stretched linearly.
    const int stretched = mode == SDL_ScaleModeNearest
                              ? SDL_SoftStretch(source, &part, scaled, &whole)
                              : SDL_SoftStretchLinear(source, &part, scaled, &whole);
    if (stretched != 0) {
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    // The cache owns the copy from here; callers borrow the pointer and must not free it.
    copies_.keep(key, scaled);
    return scaled;
}

}  // namespace engine
