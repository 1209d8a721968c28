#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

// Surfaces kept by key within a budget of bytes; the least recently used goes first.
template <class Key, class Hash = std::hash<Key>>
class SurfaceLru {
  public:
    explicit SurfaceLru(std::size_t budgetBytes) : budget_(budgetBytes) {}
    ~SurfaceLru() {
        for (Entry& e : entries_)
            SDL_FreeSurface(e.surface);
    }
    SurfaceLru(const SurfaceLru&) = delete;
    SurfaceLru& operator=(const SurfaceLru&) = delete;

    // Null when nothing is kept under the key; a found surface becomes the most recent.
    SDL_Surface* find(const Key& key) {
        auto found = index_.find(key);
        if (found == index_.end())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->surface;
    }

    // Whether a surface of this size can be kept at all.
    bool fits(int width, int height) const { return bytesOf(width, height) <= budget_; }

    // Takes the surface (which `fits`) and keeps it under a key not kept yet.
    void keep(Key key, SDL_Surface* surface) {
        const std::size_t bytes = bytesOf(surface->w, surface->h);
        while (!entries_.empty() && bytes_ + bytes > budget_)
            dropOldest();
        entries_.push_front(Entry{key, surface});
        index_.emplace(std::move(key), entries_.begin());
        bytes_ += bytes;
        ++kept_;
    }

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }
    std::uint64_t kept() const { return kept_; }  // surfaces made since the start

  private:
    struct Entry {
        Key key;
        SDL_Surface* surface;
    };

    static std::size_t bytesOf(int width, int height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }

    void dropOldest() {
        const Entry& oldest = entries_.back();
        bytes_ -= bytesOf(oldest.surface->w, oldest.surface->h);
        index_.erase(oldest.key);
        SDL_FreeSurface(oldest.surface);
        entries_.pop_back();
    }

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t kept_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace engine
