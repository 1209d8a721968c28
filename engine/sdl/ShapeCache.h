#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/sdl/SurfaceLru.h"

namespace engine {

// Shapes SDL's software renderer fills with triangles (radial fills, turned pictures), drawn
// once without blending into a surface of their own and from then on only blended into the
// frame, which gives the pixels blending the triangles would. A shape is kept from the second
// frame in a row that draws it, so a shape that changes every frame (a fill being animated)
// costs nothing extra: SDL keeps drawing it. Bounded in bytes; the least recently drawn goes.
class ShapeCache {
  public:
    explicit ShapeCache(std::size_t budgetBytes) : shapes_(budgetBytes) {}

    // The key of the triangles `indices` of `vertices` (in output pixels) filled from `texture`
    // (null: plain colour); `bounds` gets the whole pixels the shape may touch.
    static std::string keyOf(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                             const std::vector<int>& indices, SDL_Rect& bounds);

    // The kept shape under `key`; null when it is not kept. `wanted` tells whether it should
    // be made and kept now (it was drawn in the frame before too).
    SDL_Surface* find(const std::string& key, bool& wanted);
    bool fits(int width, int height) const { return shapes_.fits(width, height); }
    void keep(std::string key, SDL_Surface* shape) { shapes_.keep(std::move(key), shape); }
    // The frame is over: what it drew becomes "the frame before".
    void endFrame();

  private:
    SurfaceLru<std::string> shapes_;
    std::unordered_set<std::string> seenBefore_;
    std::unordered_set<std::string> seenNow_;
};

}  // namespace engine
