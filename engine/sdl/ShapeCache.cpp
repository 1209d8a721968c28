/*
 * Names triangle shapes by their exact bytes and decides which are worth keeping. A frame looks
 * each shape up by its key, which also records it as seen; ending the frame turns those records
 * into the history the next frame's lookups consult.
 */
#include "engine/sdl/ShapeCache.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class T>
void append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

// The shape is named by what it is drawn from and its vertices from its whole-pixel corner:
// moved by whole pixels, SDL fills the very same pixels.
std::string ShapeCache::keyOf(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                              const std::vector<int>& indices, SDL_Rect& bounds) {
    // Needs at least one vertex.
    float minX = vertices.front().position.x, maxX = minX;
    float minY = vertices.front().position.y, maxY = minY;
    for (const SDL_Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    const float left = std::floor(minX), top = std::floor(minY);
    // Vertices from x 10.25 to 14.5 give left 10 and width 15 - 10 + 1 = 6, one pixel of margin
    // included.
    bounds = SDL_Rect{static_cast<int>(left), static_cast<int>(top),
                      static_cast<int>(std::ceil(maxX) - left) + 1,
                      static_cast<int>(std::ceil(maxY) - top) + 1};
    std::string key;
    key.reserve(sizeof texture + vertices.size() * sizeof(SDL_Vertex) +
                indices.size() * sizeof(int));
    append(key, texture);
    // Taken by value, so the caller's vertices keep their output positions.
    for (SDL_Vertex v : vertices) {
        v.position.x -= left;
        v.position.y -= top;
        append(key, v);
    }
    key.append(reinterpret_cast<const char*>(indices.data()), indices.size() * sizeof(int));
    return key;
}

SDL_Surface* ShapeCache::find(const std::string& key, bool& wanted) {
    seenNow_.insert(key);
    SDL_Surface* kept = shapes_.find(key);
    // Drawing a shape twice within its first frame doesn't make it wanted; only the previous frame
    // counts.
    wanted = !kept && seenBefore_.count(key) > 0;
    return kept;
}

void ShapeCache::endFrame() {
    seenBefore_.swap(seenNow_);
    seenNow_.clear();
}

}  // namespace engine
