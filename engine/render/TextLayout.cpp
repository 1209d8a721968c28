/*
 * Places the glyphs of a text in its box, with y growing upwards. The text is decoded into styled
 * runs once; for each font size tried, the runs become one item per character, the font gives
 * their advances, breakLines cuts them into index ranges, and these lines are stacked from the top
 * and aligned. Best fit repeats that path at several sizes and keeps one result. Items and widths
 * run in parallel, so a line's indices hold for both.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/LineBreaker.h"
#include "engine/render/RichText.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Layout works in float pixels; a hair of slack keeps exact fits from failing on rounding.
constexpr float kSlack = 0.01f;

struct Item {
    GlyphKey key;
    std::optional<Color> color;
};

// Rounds to the nearest whole pixel and never goes below 1: 13.5 gives 14 and 0.2 gives 1.
int pixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

bool isBlank(char32_t ch) {
    return ch == U' ' || ch == U'\t' || ch == U'\n';
}

struct Run {
    std::u32string text;
    RichRun style;
};

std::vector<Run> runsOf(const DrawText& text) {
    std::vector<Run> runs;
    if (!text.rich) {
        runs.push_back(Run{decodeUtf8(text.text), {}});
        return runs;
    }
    // Braced initialisers are evaluated left to right, so the text is decoded before the run is
    // moved away; the arguments of an ordinary call would have no such guaranteed order.
    for (RichRun& run : parseRichText(text.text))
        runs.push_back(Run{decodeUtf8(run.text), std::move(run)});
    return runs;
}

std::vector<Item> itemsOf(const std::vector<Run>& runs, int baseSize) {
    std::vector<Item> items;
    for (const Run& run : runs) {
        // A size tag is in absolute pixels: best fit changes only baseSize and leaves such runs as
        // they are.
        const int size = run.style.size ? pixelSize(*run.style.size) : baseSize;
        for (char32_t ch : run.text) {
            // Dropped so that "\r\n" breaks like a plain "\n".
            if (ch == U'\r')
                continue;
            items.push_back(
                Item{GlyphKey{ch, size, run.style.bold, run.style.italic}, run.style.color});
        }
    }
    return items;
}

// With x 10, width 100 and a line of 40, centre starts at 40 and right at 70. A line wider than
// the box makes the gap negative: centred, it sticks out equally on both sides; right-aligned, it
// sticks out on the left.
float horizontalStart(TextAlign align, const Rect& box, float lineWidth) {
    switch (align) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return box.x + (box.width - lineWidth) * 0.5f;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return box.x + box.width - lineWidth;
        default:
            return box.x;
    }
}

// Returns the upper edge of the block of lines. With y 0, a box height of 100 and a block of 40,
// middle gives 100 - 30 = 70 and lower gives 40.
float blockTop(TextAlign align, const Rect& box, float height) {
    const float top = box.y + box.height;
    switch (align) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            return top - (box.height - height) * 0.5f;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return box.y + height;
        default:
            return top;
    }
}

// Keeps references to the text and the metrics, so both must outlive it. The runs do not depend on
// the base size, which is why one object can lay out at many sizes.
class Layouter {
  public:
    Layouter(const DrawText& text, GlyphMetrics& metrics)
        : text_(text), metrics_(metrics), runs_(runsOf(text)) {}

    TextLayout at(int baseSize) {
        const std::vector<Item> items = itemsOf(runs_, baseSize);
        std::vector<BreakItem> widths;
        widths.reserve(items.size());
        for (const Item& item : items) {
            const float advance = item.key.ch == U'\n' ? 0 : metrics_.advance(item.key);
            widths.push_back(BreakItem{item.key.ch, advance});
        }
        const std::vector<LineSpan> lines = breakLines(widths, text_.rect.width, text_.wrap);
        return place(items, widths, lines, baseSize);
    }

  private:
    struct LineMetrics {
        float ascent = 0;
        float height = 0;
    };

    // The largest size in the line sets its ascent and height, and trailing spaces count because
    // they are in the range. A line without items, such as the one between two newlines, takes the
    // base size.
    LineMetrics measureLine(const std::vector<Item>& items, const LineSpan& line, int baseSize) {
        int largest = 0;
        for (std::size_t k = line.begin; k < line.end; ++k)
            largest = std::max(largest, items[k].key.size);
        if (largest == 0)
            largest = baseSize;
        return LineMetrics{metrics_.ascent(largest), metrics_.lineHeight(largest)};
    }

    TextLayout place(const std::vector<Item>& items, const std::vector<BreakItem>& widths,
                     const std::vector<LineSpan>& lines, int baseSize) {
        std::vector<LineMetrics> lineMetrics;
        float height = 0;
        float widest = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            lineMetrics.push_back(measureLine(items, lines[l], baseSize));
            const bool last = l + 1 == lines.size();
            // Spacing stretches the step to the next line, so the last line adds its bare height:
            // three lines of 20 with spacing 1.5 make 30 + 30 + 20 = 80.
            height += lineMetrics.back().height * (last ? 1.0f : text_.lineSpacing);
            widest = std::max(widest, lines[l].width);
        }
        TextLayout layout;
        layout.fontSize = baseSize;
        layout.lineCount = lines.size();
        layout.height = height;
        layout.fits = height <= text_.rect.height + kSlack && widest <= text_.rect.width + kSlack;
        float lineTop = blockTop(text_.align, text_.rect, height);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const float baseline = lineTop - lineMetrics[l].ascent;
            float x = horizontalStart(text_.align, text_.rect, lines[l].width);
            for (std::size_t k = lines[l].begin; k < lines[l].end; ++k) {
                if (!isBlank(items[k].key.ch))
                    layout.glyphs.push_back(
                        PlacedGlyph{items[k].key, items[k].color, {x, baseline}});
                // Blanks move the pen as well, though they place no glyph.
                x += widths[k].advance;
            }
            lineTop -= lineMetrics[l].height * text_.lineSpacing;
        }
        return layout;
    }

    const DrawText& text_;
    GlyphMetrics& metrics_;
    std::vector<Run> runs_;
};

// The largest size from min to max whose layout fits the box; the smallest when none does.
TextLayout bestFit(Layouter& layouter, int minSize, int maxSize) {
    TextLayout best = layouter.at(minSize);
    if (!best.fits)
        return best;
    // minSize is known to fit, so the search starts above it. Halving relies on no size fitting
    // above one that fails. From 10 to 40 the first try is 25; if it fits, 26 to 40 remain,
    // otherwise 11 to 24.
    int low = minSize + 1;
    int high = maxSize;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        TextLayout candidate = layouter.at(mid);
        if (candidate.fits) {
            best = std::move(candidate);
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

}  // namespace

TextLayout layoutText(const DrawText& text, GlyphMetrics& metrics) {
    Layouter layouter(text, metrics);
    if (!text.bestFit)
        return layouter.at(pixelSize(text.fontSize));
    // The two limits may come in either order.
    const int minSize = pixelSize(std::min(text.minFontSize, text.maxFontSize));
    const int maxSize = pixelSize(std::max(text.minFontSize, text.maxFontSize));
    return bestFit(layouter, minSize, maxSize);
}

std::string layoutKey(const DrawText& t) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "|%d|%g|%d|%g|%g|%d|%d|%g|%g|%g|%g|%g", t.rich ? 1 : 0,
                  t.fontSize, t.bestFit ? 1 : 0, t.minFontSize, t.maxFontSize,
                  static_cast<int>(t.align), t.wrap ? 1 : 0, t.lineSpacing, t.rect.x, t.rect.y,
                  t.rect.width, t.rect.height);
    // The tail has a fixed number of fields and its numbers hold no '|', so a '|' inside the text
    // cannot make two different texts share a key.
    return t.text + numbers;
}

}  // namespace engine
