#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/sdl/FontFinder.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const {
        return (static_cast<std::size_t>(k.ch) * 1000003u) ^
               (static_cast<std::size_t>(k.size) << 2) ^ (k.bold ? 1u : 0u) ^ (k.italic ? 2u : 0u);
    }
};

// The game's fonts through SDL_ttf: a regular face and, when there is one, a bold face (else
// bold is drawn by thickening the regular one). Without a usable font every text measures
// and draws as nothing; the log says so once.
class FontLibrary : public GlyphMetrics {
  public:
    FontLibrary(std::optional<FontFace> regular, std::optional<FontFace> bold);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool available() const { return regular_.has_value(); }

    float advance(const GlyphKey& glyph) override;
    float ascent(int size) override;
    float lineHeight(int size) override;
    // Where the glyph puts ink, from its pen on the baseline (x right, y up); empty when it
    // puts none or cannot be measured.
    Rect ink(const GlyphKey& glyph);

    // Another library of the same faces, for drawing glyphs on another thread (one thread at a
    // time): it opens its fonts there when it first draws, taking turns with every other
    // library, and logs nothing (the log is the main thread's); a font it cannot open draws
    // nothing. Null without a usable font.
    std::unique_ptr<FontLibrary> forAnotherThread() const;

    // A glyph drawn in white, its coverage in alpha, ARGB8888; null when it cannot be drawn.
    // `topLeft` is where the picture's top-left corner sits from the pen on the baseline
    // (x right, y up). The caller frees the surface.
    SDL_Surface* rasterise(const GlyphKey& glyph, Vec2& topLeft);

  private:
    struct Unprobed {};
    // Faces already found usable; nothing is opened yet.
    FontLibrary(Unprobed, std::optional<FontFace> regular, std::optional<FontFace> bold);
    TTF_Font* font(int size, bool bold, bool italic);
    struct LineMetrics {
        float ascent = 0;
        float height = 0;
    };
    const LineMetrics& lineMetrics(int size);

    std::optional<FontFace> regular_;
    std::optional<FontFace> bold_;
    bool quiet_ = false;  // a library for another thread logs nothing
    // One open font per face, switched to the size and style each use asks for: every open
    // font holds its own copy of the face's tables (about 2 MB for a Chinese face), and a
    // game's texts use a few dozen sizes.
    struct OpenFace {
        TTF_Font* font = nullptr;
        int size = 0;
        int style = -1;
        bool failed = false;
    };
    std::array<OpenFace, 2> open_;  // regular, bold
    std::unordered_map<GlyphKey, float, GlyphKeyHash> advances_;
    std::unordered_map<GlyphKey, Rect, GlyphKeyHash> inks_;
    std::unordered_map<int, LineMetrics> lines_;
};

}  // namespace engine
