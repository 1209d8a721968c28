/*
 * Packs the inked part of each glyph into texture pages and remembers where it lies. find()
 * answers from glyphs_ or has the font library draw the glyph, trims it with withInk() and passes
 * it to add(), which also takes glyphs drawn beforehand. add() gets a spot from place(), which
 * fills pages shelf by shelf, adds pages up to the limit and then empties the one unused for
 * longest. Pages used in the current frame are spared, so glyphs already found for it keep their
 * pixels.
 */
#include "engine/sdl/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Transparent space around each glyph so linear filtering never picks up a neighbour.
constexpr int kPadding = 1;

// The glyph's ink into its place in a page's pixels.
void copyRows(const Uint8* from, int pitch, SDL_Surface* page, const SDL_Rect& at) {
    // The two surfaces have different pitches, so the rows are copied one at a time.
    for (int row = 0; row < at.h; ++row) {
        SDL_memcpy(static_cast<Uint8*>(page->pixels) + (at.y + row) * page->pitch + at.x * 4,
                   from + row * pitch, static_cast<std::size_t>(at.w) * 4);
    }
}

}  // namespace

// Finds the smallest box around all pixels that are not fully transparent, so that empty margins
// take no room on a page. Ink in columns 3 to 9 gives inkX 3 and inkWidth 7. The surface is passed
// on, not copied or freed.
DrawnGlyph withInk(SDL_Surface* surface, Vec2 topLeft) {
    DrawnGlyph drawn{surface, topLeft};
    if (!surface)
        return drawn;
    // The bounds start inside out, so the first inked pixel sets all four; `right` still at -1
    // afterwards means there was no ink.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= 0) {
        drawn.inkX = left;
        drawn.inkY = top;
        drawn.inkWidth = right - left + 1;
        drawn.inkHeight = bottom - top + 1;
    }
    return drawn;
}

// At least one page is allowed, whatever the caller asks for, because place() cannot work without
// one.
GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts, bool keepPixels, int maxPages)
    : renderer_(renderer),
      fonts_(fonts),
      keepPixels_(keepPixels),
      maxPages_(std::max(1, maxPages)) {}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages_) {
        SDL_DestroyTexture(p.texture);
        SDL_FreeSurface(p.pixels);
    }
}

bool GlyphAtlas::addPage() {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!texture) {
        Log::error(std::string("no room for more glyphs: ") + SDL_GetError());
        return false;
    }
    // A new static texture has undefined contents, so it is cleared before glyphs and the gaps
    // between them are drawn from it.
    const std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), kPageSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Surface* pixels = nullptr;
    if (keepPixels_) {
        // A new surface is cleared to transparent, as the texture is.
        pixels =
            SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!pixels) {
            Log::error(std::string("no room for more glyphs: ") + SDL_GetError());
            // Nothing half-made enters pages_: with keepPixels_ set, a page has both its texture
            // and its surface.
            SDL_DestroyTexture(texture);
            return false;
        }
    }
    pages_.push_back(Page{texture, pixels});
    return true;
}

// Returns the index of the emptied page, or -1 when every page was used in this frame. At frame
// 10, pages last used at 10, 7 and 8 give index 1.
int GlyphAtlas::emptyLeastRecentlyUsedPage() {
    int oldest = -1;
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
        const Page& p = pages_[static_cast<std::size_t>(i)];
        if (p.lastUsed < frame_ &&
            (oldest < 0 || p.lastUsed < pages_[static_cast<std::size_t>(oldest)].lastUsed)) {
            oldest = i;
        }
    }
    if (oldest < 0)
        return -1;
    // The page's glyphs are forgotten with it, or find() would point at pixels that other glyphs
    // overwrite. Pointers handed out for them earlier become invalid. Entries without ink occupy
    // no page and stay known.
    std::erase_if(glyphs_, [oldest](const auto& entry) {
        return entry.second.width > 0 && entry.second.page == oldest;
    });
    Page& p = pages_[static_cast<std::size_t>(oldest)];
    const std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    // add() writes only the ink and not the padding, so old pixels left here would show up around
    // new glyphs.
    SDL_UpdateTexture(p.texture, nullptr, clear.data(), kPageSize * 4);
    if (p.pixels)
        SDL_FillRect(p.pixels, nullptr, 0);
    p.shelfX = p.shelfY = p.shelfHeight = 0;
    return oldest;
}

// Shelf packing: glyphs of one line of text have nearly one height, so rows waste little.
bool GlyphAtlas::place(int width, int height, int& page, int& x, int& y) {
    // A glyph of 10 by 12 pixels takes a cell of 12 by 14 and is placed one pixel in from the
    // cell's corner.
    const int w = width + kPadding * 2;
    const int h = height + kPadding * 2;
    if (w > kPageSize || h > kPageSize)
        return false;
    if (pages_.empty() && !addPage())
        return false;
    Page* p = &pages_[static_cast<std::size_t>(filling_)];
    // The row is full: the next shelf starts below the tallest cell of this one.
    if (p->shelfX + w > kPageSize) {
        p->shelfY += p->shelfHeight;
        p->shelfX = 0;
        p->shelfHeight = 0;
    }
    // Only the page being filled is tried, so space left on earlier pages stays unused until they
    // are emptied. A new or emptied page starts at its corner, where the cell fits because of the
    // size check above.
    if (p->shelfY + h > kPageSize) {
        if (static_cast<int>(pages_.size()) < maxPages_) {
            if (!addPage())
                return false;
            filling_ = static_cast<int>(pages_.size()) - 1;
        } else {
            filling_ = emptyLeastRecentlyUsedPage();
            if (filling_ < 0) {
                // filling_ has to remain a valid index, as the next call uses it without a check.
                filling_ = 0;
                Log::warning("the glyph pages are full with this frame's glyphs");
                return false;
            }
        }
        // Fetched again because filling_ has changed and a growing vector may have moved its
        // pages.
        p = &pages_[static_cast<std::size_t>(filling_)];
    }
    page = filling_;
    x = p->shelfX + kPadding;
    y = p->shelfY + kPadding;
    p->shelfX += w;
    p->shelfHeight = std::max(p->shelfHeight, h);
    return true;
}

const AtlasGlyph* GlyphAtlas::find(const GlyphKey& glyph) {
    auto it = glyphs_.find(glyph);
    if (it != glyphs_.end()) {
        // An entry without width records a glyph that has nothing to show, so it is not drawn
        // again.
        if (it->second.width <= 0)
            return nullptr;
        // Marking the page as used keeps it from being emptied for the rest of this frame.
        pages_[static_cast<std::size_t>(it->second.page)].lastUsed = frame_;
        return &it->second;
    }
    Vec2 topLeft;
    SDL_Surface* surface = fonts_.rasterise(glyph, topLeft);
    return add(glyph, withInk(surface, topLeft));
}

// Takes ownership of the surface and frees it on every path. A glyph already known keeps its first
// entry, and the new drawing is dropped.
const AtlasGlyph* GlyphAtlas::add(const GlyphKey& glyph, DrawnGlyph drawn) {
    SDL_Surface* surface = drawn.surface;
    if (auto known = glyphs_.find(glyph); known != glyphs_.end()) {
        SDL_FreeSurface(surface);
        return known->second.width > 0 ? &known->second : nullptr;
    }
    ++misses_;
    AtlasGlyph entry;
    const Vec2 topLeft = drawn.topLeft;
    const SDL_Rect ink{drawn.inkX, drawn.inkY, drawn.inkWidth, drawn.inkHeight};
    int page = 0, x = 0, y = 0;
    if (ink.w > 0 && ink.h > 0) {
        if (place(ink.w, ink.h, page, x, y)) {
            const SDL_Rect at{x, y, ink.w, ink.h};
            // Points at the first inked pixel while keeping the surface's pitch, so the upload
            // reads just the ink box out of the larger picture.
            const auto* first =
                static_cast<const Uint8*>(surface->pixels) + ink.y * surface->pitch + ink.x * 4;
            Page& p = pages_[static_cast<std::size_t>(page)];
            p.lastUsed = frame_;
            SDL_UpdateTexture(p.texture, &at, first, surface->pitch);
            if (p.pixels)
                copyRows(first, surface->pitch, p.pixels, at);
            // Turns page pixels into texture coordinates from 0 to 1. The glyph's offset moves
            // with the trimming: y runs up from the baseline, so a top-left of (0, 30) with ink at
            // (3, 8) becomes (3, 22).
            const float scale = 1.0f / kPageSize;
            entry = AtlasGlyph{
                page,
                x,
                y,
                x * scale,
                y * scale,
                (x + ink.w) * scale,
                (y + ink.h) * scale,
                {topLeft.x + static_cast<float>(ink.x), topLeft.y - static_cast<float>(ink.y)},
                static_cast<float>(ink.w),
                static_cast<float>(ink.h)};
        } else if (reportedSizes_.insert(glyph.size).second) {
            // insert() succeeds only for a size not seen before, so each size is reported once.
            Log::warning("glyphs of size " + std::to_string(glyph.size) + " are too large to draw");
        }
    }
    SDL_FreeSurface(surface);
    auto [placed, inserted] = glyphs_.emplace(glyph, entry);
    return placed->second.width > 0 ? &placed->second : nullptr;
}

}  // namespace engine
