#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// One glyph as a font draws it: the character at a pixel size and style.
struct GlyphKey {
    char32_t ch = 0;
    int size = 0;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

// What laying out text needs to know of a font.
class GlyphMetrics {
  public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(const GlyphKey& glyph) = 0;
    // Distance from the top of a line to its baseline at this size.
    virtual float ascent(int size) = 0;
    // Distance between baselines at this size, before line spacing.
    virtual float lineHeight(int size) = 0;
};

struct PlacedGlyph {
    GlyphKey key;
    std::optional<Color> color;  // set by a rich-text colour tag
    Vec2 pen;                    // the glyph's origin on its baseline, in the text's local space
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only; spaces and newlines take room only
    int fontSize = 0;                 // after best fit
    std::size_t lineCount = 0;
    float height = 0;
    bool fits = true;  // the lines fit the box in both directions
};

// Lays a text out in its box: rich-text runs, Chinese line rules, best fit, alignment.
// Lines that overflow the box below are still placed.
TextLayout layoutText(const DrawText& text, GlyphMetrics& metrics);
// What a layout depends on, as one string: texts with equal keys lay out alike.
std::string layoutKey(const DrawText& text);

}  // namespace engine
