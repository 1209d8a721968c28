#include "engine/sdl/ScaledCopyCache.h"

#include <functional>

namespace engine {
namespace {

std::size_t bytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

std::size_t ScaledCopyCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, static_cast<int>(k.mode)})
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

ScaledCopyCache::ScaledCopyCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

ScaledCopyCache::~ScaledCopyCache() {
    for (Entry& e : entries_)
        SDL_FreeSurface(e.copy);
}

SDL_Surface* ScaledCopyCache::copy(SDL_Surface* source, const SDL_Rect& from, int width, int height,
                                   SDL_ScaleMode mode) {
    const Key key{source, from.x, from.y, from.w, from.h, width, height, mode};
    if (auto found = index_.find(key); found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->copy;
    }
    const std::size_t bytes = bytesOf(width, height);
    if (bytes > budget_)
        return nullptr;
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled)
        return nullptr;
    SDL_Rect part = from;
    SDL_Rect whole{0, 0, width, height};
    const int stretched = mode == SDL_ScaleModeNearest
                              ? SDL_SoftStretch(source, &part, scaled, &whole)
                              : SDL_SoftStretchLinear(source, &part, scaled, &whole);
    if (stretched != 0) {
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    evictFor(bytes);
    entries_.push_front(Entry{key, scaled});
    index_.emplace(key, entries_.begin());
    bytes_ += bytes;
    ++made_;
    return scaled;
}

void ScaledCopyCache::evictFor(std::size_t bytes) {
    while (!entries_.empty() && bytes_ + bytes > budget_) {
        const Entry& oldest = entries_.back();
        bytes_ -= bytesOf(oldest.copy->w, oldest.copy->h);
        index_.erase(oldest.key);
        SDL_FreeSurface(oldest.copy);
        entries_.pop_back();
    }
}

}  // namespace engine
