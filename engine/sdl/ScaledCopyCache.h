#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/sdl/SurfaceLru.h"

namespace engine {

// Pictures stretched to the size they are drawn at, made once by SDL's own stretchers (so
// they hold the pixels SDL would sample on every draw) and kept while they are drawn. A
// steady frame then only blits copies of the right size. The copies are bounded in bytes;
// the least recently drawn goes first. Sources must outlive the cache (the renderer owns
// both).
class ScaledCopyCache {
  public:
    explicit ScaledCopyCache(std::size_t budgetBytes) : copies_(budgetBytes) {}

    // The part `from` of `source` (ARGB8888) stretched to width x height; null when SDL cannot
    // stretch it or the copy alone would exceed the budget.
    SDL_Surface* copy(SDL_Surface* source, const SDL_Rect& from, int width, int height,
                      SDL_ScaleMode mode);

    std::size_t bytes() const { return copies_.bytes(); }
    std::size_t size() const { return copies_.size(); }
    std::uint64_t made() const { return copies_.kept(); }

  private:
    struct Key {
        const SDL_Surface* source;
        int x, y, w, h;  // the part of the source
        int width, height;
        SDL_ScaleMode mode;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    SurfaceLru<Key, KeyHash> copies_;
};

}  // namespace engine
