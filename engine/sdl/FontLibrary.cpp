/*
 * Measures and draws glyphs through SDL_ttf. Every measurement or drawing that needs a font gets
 * it from font(), which switches the face's one open font to the size and style asked for, so a
 * returned pointer keeps those settings only until the next call. Advances, ink boxes and line
 * metrics are kept in maps, and the font is touched only for what they lack; drawn glyphs are not
 * kept here. Opening and closing share one lock across all libraries, but the maps and open fonts
 * have none, so a library serves one thread at a time.
 */
#include "engine/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace engine {
namespace {

// Sizes beyond these draw nothing sensible on a phone and make SDL_ttf allocate wildly.
constexpr int kMinSize = 1;
constexpr int kMaxSize = 600;

// Fonts may draw on several threads at once, each font on one, but opening and closing them
// must take turns.
std::mutex& openingFonts() {
    // Made on first use, which C++ guarantees happens once even when two threads arrive together.
    static std::mutex turns;
    return turns;
}

TTF_Font* openFont(const FontFace& face, int size) {
    std::lock_guard turn(openingFonts());
    return TTF_OpenFontIndex(face.file.string().c_str(), size, face.index);
}

void closeFont(TTF_Font* font) {
    std::lock_guard turn(openingFonts());
    TTF_CloseFont(font);
}

// Lets a face through only if it opens. The probe is closed again, and font() opens the face anew
// when first asked for it. A face that was never given yields nothing without a warning.
std::optional<FontFace> usable(std::optional<FontFace> face, const char* what) {
    if (!face)
        return std::nullopt;
    TTF_Font* probe = openFont(*face, 12);
    if (!probe) {
        Log::warning(std::string(what) + " font '" + escapeForLog(face->file.string()) +
                     "' cannot be opened: " + TTF_GetError());
        return std::nullopt;
    }
    closeFont(probe);
    return face;
}

}  // namespace

// The regular face is settled first because everything hangs on it: without it bold_ stays empty
// too, and font() returns null for every request, bold ones included.
FontLibrary::FontLibrary(std::optional<FontFace> regular, std::optional<FontFace> bold) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::error(std::string("the font library cannot start: ") + TTF_GetError());
        return;
    }
    regular_ = usable(std::move(regular), "the text");
    if (!regular_) {
        Log::warning("no font for texts; every text is drawn as nothing");
        return;
    }
    bold_ = usable(std::move(bold), "the bold");
}

// Skips the probe, so a face that no longer opens shows up only in font(), which marks it failed.
FontLibrary::FontLibrary(Unprobed, std::optional<FontFace> regular, std::optional<FontFace> bold)
    : regular_(std::move(regular)), bold_(std::move(bold)), quiet_(true) {}

FontLibrary::~FontLibrary() {
    for (OpenFace& open : open_) {
        if (open.font)
            closeFont(open.font);
    }
}

std::unique_ptr<FontLibrary> FontLibrary::forAnotherThread() const {
    if (!regular_)
        return nullptr;
    return std::unique_ptr<FontLibrary>(new FontLibrary(Unprobed{}, regular_, bold_));
}

// Returns the face's open font set to this size and style, or null. Only what differs from the
// last use is changed, so repeated requests alike cost no SDL_ttf call.
TTF_Font* FontLibrary::font(int size, bool bold, bool italic) {
    if (!regular_)
        return nullptr;
    // Size 0 becomes 1 and 900 becomes 600, while the caller's maps stay keyed by the size it
    // asked for.
    size = std::clamp(size, kMinSize, kMaxSize);
    const bool ownBold = bold && bold_;
    OpenFace& open = open_[ownBold ? 1 : 0];
    // A face that failed to open is not tried again, so its warning is logged at most once per
    // library.
    if (open.failed)
        return nullptr;
    if (!open.font) {
        const FontFace& face = ownBold ? *bold_ : *regular_;
        open.font = openFont(face, size);
        if (!open.font) {
            if (!quiet_)
                Log::warning("font '" + escapeForLog(face.file.string()) +
                             "' cannot be opened: " + TTF_GetError());
            open.failed = true;
            return nullptr;
        }
        TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
        open.size = size;
    }
    if (open.size != size) {
        if (TTF_SetFontSize(open.font, size) != 0)
            return nullptr;
        // Recorded only after the change succeeded; after a failure the next request for this size
        // tries again.
        open.size = size;
    }
    int style = italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    // Bold and italic without a bold face sets both style bits on the regular one; with a bold
    // face only italic is set, or the strokes would be thickened twice.
    if (bold && !ownBold)
        style |= TTF_STYLE_BOLD;
    // The style starts at -1, which equals no real style, so the first use always sets it.
    if (open.style != style) {
        TTF_SetFontStyle(open.font, style);
        open.style = style;
    }
    return open.font;
}

float FontLibrary::advance(const GlyphKey& glyph) {
    auto it = advances_.find(glyph);
    if (it != advances_.end())
        return it->second;
    int adv = 0;
    TTF_Font* f = font(glyph.size, glyph.bold, glyph.italic);
    if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(glyph.ch), nullptr, nullptr, nullptr,
                                 nullptr, &adv) != 0) {
        adv = 0;
    }
    // Zero is kept for a glyph that cannot be measured as well, so it is not asked for again.
    advances_[glyph] = static_cast<float>(adv);
    return static_cast<float>(adv);
}

// Turns the font's extremes into a corner and a size: x from 1 to 9 and y from -2 to 10 give a box
// at (1, -2), 8 wide and 12 tall.
Rect FontLibrary::ink(const GlyphKey& glyph) {
    auto it = inks_.find(glyph);
    if (it != inks_.end())
        return it->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Rect box;
    TTF_Font* f = font(glyph.size, glyph.bold, glyph.italic);
    if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(glyph.ch), &minX, &maxX, &minY, &maxY,
                                nullptr) == 0)
        box = Rect{static_cast<float>(minX), static_cast<float>(minY),
                   static_cast<float>(std::max(0, maxX - minX)),
                   static_cast<float>(std::max(0, maxY - minY))};
    return inks_.emplace(glyph, box).first->second;
}

float FontLibrary::ascent(int size) {
    return lineMetrics(size).ascent;
}

float FontLibrary::lineHeight(int size) {
    return lineMetrics(size).height;
}

// Kept per size: switching the open font's size for every text laid out would cost more than
// the layout itself.
const FontLibrary::LineMetrics& FontLibrary::lineMetrics(int size) {
    auto it = lines_.find(size);
    if (it != lines_.end())
        return it->second;
    LineMetrics metrics;
    if (TTF_Font* f = font(size, false, false))
        metrics = {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontLineSkip(f))};
    // The returned reference survives later insertions, since an unordered_map does not move its
    // elements when it grows.
    return lines_.emplace(size, metrics).first->second;
}

SDL_Surface* FontLibrary::rasterise(const GlyphKey& glyph, Vec2& topLeft) {
    TTF_Font* f = font(glyph.size, glyph.bold, glyph.italic);
    if (!f)
        return nullptr;
    SDL_Surface* drawn =
        TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(glyph.ch), SDL_Color{255, 255, 255, 255});
    if (!drawn)
        return nullptr;
    // The conversion makes a new surface, so the drawn one is freed whether or not it succeeded; a
    // failed conversion returns null.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    // SDL_ttf draws a glyph into a box as tall as the font whose top is the ascent above the
    // baseline, starting at the pen.
    topLeft = {0, static_cast<float>(TTF_FontAscent(f))};
    return argb;
}

}  // namespace engine
