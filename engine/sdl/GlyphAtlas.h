#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/sdl/FontLibrary.h"

struct SDL_Renderer;
struct SDL_Surface;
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

// A glyph as a font drew it (FontLibrary::rasterise) and the part of it that has ink: the
// font's box is as tall as a line, and every transparent pixel kept would cost a blend on each
// draw.
struct DrawnGlyph {
    SDL_Surface* surface = nullptr;  // null: nothing to draw
    Vec2 topLeft;                    // the surface's corner from the pen on the baseline, y up
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
};
// Finds the ink of what a font drew; safe on any thread.
DrawnGlyph withInk(SDL_Surface* surface, Vec2 topLeft);

// Glyph pictures of one renderer, packed into a few large textures: each glyph is drawn by
// the font once and from then on only copied, so a steady frame rasterises nothing. A
// renderer that draws straight into a surface also keeps each page's pixels. The pages are
// bounded: when all are full, the page least recently drawn from (not in this frame) is
// emptied and its glyphs are drawn again when next needed.
class GlyphAtlas {
  public:
    static constexpr int kPageSize = 1024;
    // 4 MB a page (8 MB with its pixels): a few screens' worth of CJK glyphs.
    static constexpr int kDefaultMaxPages = 4;

    GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts, bool keepPixels = false,
               int maxPages = kDefaultMaxPages);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Null when the glyph has nothing to draw. A glyph not yet in the atlas is drawn now.
    const AtlasGlyph* find(const GlyphKey& glyph);
    // Whether the glyph is in the atlas (or known to have nothing to draw).
    bool holds(const GlyphKey& glyph) const { return glyphs_.count(glyph) > 0; }
    // Puts a glyph drawn elsewhere (on another thread) into the atlas and frees its surface. A
    // glyph already held keeps its place.
    const AtlasGlyph* add(const GlyphKey& glyph, DrawnGlyph drawn);
    SDL_Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture; }
    // ARGB8888; null unless the pixels are kept.
    SDL_Surface* pagePixels(int index) const {
        return pages_[static_cast<std::size_t>(index)].pixels;
    }
    // Glyphs put into the atlas since it was made, each drawn by a font once.
    std::uint64_t misses() const { return misses_; }
    int pages() const { return static_cast<int>(pages_.size()); }
    std::size_t glyphs() const { return glyphs_.size(); }
    // The frame is over: pages drawn from in it may be emptied again.
    void endFrame() { ++frame_; }

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        std::uint64_t lastUsed = 0;
    };

    bool place(int width, int height, int& page, int& x, int& y);
    bool addPage();
    // The page to fill next once every page is full; -1 when each was drawn from this frame.
    int emptyLeastRecentlyUsedPage();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    bool keepPixels_;
    int maxPages_;
    int filling_ = 0;  // the page new glyphs go to
    std::uint64_t frame_ = 1;
    std::vector<Page> pages_;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
    std::set<int> reportedSizes_;
    std::uint64_t misses_ = 0;
};

}  // namespace engine
