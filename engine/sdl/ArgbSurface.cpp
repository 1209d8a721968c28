/*
 * Brings a decoded surface into ARGB8888, either by swapping channels in its own memory or through
 * an SDL conversion, and consumes the surface on each route. The result may be two surfaces
 * sharing one pixel block, which is why it is released through freePicture.
 */
#include "engine/sdl/ArgbSurface.h"

#include <cstdint>

namespace engine {
namespace {

const std::uint32_t* rowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * s->pitch);
}

std::uint32_t* rowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// ABGR8888 keeps red in the low byte where ARGB8888 keeps blue; alpha and green stay put.
std::uint32_t redBlueSwapped(std::uint32_t p) {
    // For example 0xFF112233 becomes 0xFF332211.
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

}  // namespace

ArgbPicture argbPicture(SDL_Surface* decoded) {
    if (decoded->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(decoded)) {
        ArgbPicture converted{SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0)};
        SDL_FreeSurface(decoded);
        return converted;
    }
    // The view borrows the pixels and does not own them, so `decoded` has to outlive it and is
    // returned as `storage`.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        decoded->pixels, decoded->w, decoded->h, 32, decoded->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!view) {
        SDL_FreeSurface(decoded);
        return {};
    }
    for (int y = 0; y < decoded->h; ++y) {
        std::uint32_t* row = rowOf(decoded, y);
        for (int x = 0; x < decoded->w; ++x)
            row[x] = redBlueSwapped(row[x]);
    }
    return ArgbPicture{view, decoded};
}

// The view goes before the memory it looks at. SDL ignores null surfaces, and the reset makes a
// second call harmless.
void freePicture(ArgbPicture& picture) {
    SDL_FreeSurface(picture.pixels);
    SDL_FreeSurface(picture.storage);
    picture = ArgbPicture{};
}

bool everyPixelOpaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const std::uint32_t* row = rowOf(argb, y);
        // ANDing a row keeps the top byte at 0xFF only if each alpha in it is 255.
        std::uint32_t all = 0xFFFFFFFFu;
        for (int x = 0; x < argb->w; ++x)
            all &= row[x];
        if ((all >> 24) != 0xFF)
            return false;
    }
    return true;
}

}  // namespace engine
