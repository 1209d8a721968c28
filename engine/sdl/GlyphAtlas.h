#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/sdl/FontLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Where a glyph's picture lies in the atlas.
struct AtlasGlyph {
    int page = 0;
    int x = 0, y = 0;                      // the picture's corner in the page, in pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
    Vec2 topLeft;                          // from the pen on the baseline, y up
    float width = 0, height = 0;
};

// Glyph pictures of one renderer, packed into a few large textures: each glyph is drawn by
// the font once and from then on only copied, so a steady frame rasterises nothing.
class GlyphAtlas {
  public:
    static constexpr int kPageSize = 1024;

    GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Null when the glyph has nothing to draw.
    const AtlasGlyph* find(const GlyphKey& glyph);
    SDL_Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture; }
    std::uint64_t misses() const { return misses_; }

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    bool place(int width, int height, int& page, int& x, int& y);
    bool addPage();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::vector<Page> pages_;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
    std::set<int> reportedSizes_;
    std::uint64_t misses_ = 0;
};

}  // namespace engine
