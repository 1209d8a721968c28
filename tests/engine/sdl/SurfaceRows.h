#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace engine {

// The pixel at (x, y) of a 32-bit surface.
inline std::uint32_t& pixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Whether two 32-bit surfaces of one size hold the same pixels, whatever their pitches.
inline bool sameRows(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
