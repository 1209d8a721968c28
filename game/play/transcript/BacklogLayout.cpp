/*
 * Estimates how tall each text row is and stacks the rows from the top down, without measuring any
 * glyphs. lineCount turns a text into lines, of turns the lines into tops and heights, and shows
 * tests a row against the scrolled view.
 */
#include "game/play/transcript/BacklogLayout.h"

#include <algorithm>

namespace game {
namespace {

// UTF-8 continuation bytes are 10xxxxxx.
bool startsCodePoint(unsigned char c) {
    return (c & 0xC0) != 0x80;
}

}  // namespace

int BacklogLayout::lineCount(const std::string& text, float width, float fontSize) {
    // Width 300 at font size 30 gives 10 squares less the spare one, so 9 per line. Both max calls
    // keep the divisor and the result at 1 or more.
    const int perLine = std::max(1, static_cast<int>(width / std::max(fontSize, 1.0f)) - 1);
    int lines = 0;
    int run = 0;
    auto closeParagraph = [&] {
        // Rounds up, so 10 characters at 9 per line take 2 lines; an empty paragraph still takes
        // one.
        lines += std::max(1, (run + perLine - 1) / perLine);
        run = 0;
    };
    for (unsigned char c : text) {
        if (c == '\n')
            closeParagraph();
        else if (startsCodePoint(c))
            ++run;
    }
    closeParagraph();
    return lines;
}

BacklogLayout BacklogLayout::of(const std::vector<std::string>& texts, float width, float fontSize,
                                float lineHeight, float fixedHeight, float gap) {
    BacklogLayout layout;
    float top = 0;
    for (const std::string& text : texts) {
        const float height = fixedHeight + lineHeight * lineCount(text, width, fontSize);
        layout.rows.push_back({top, height});
        top += height + gap;
    }
    // The loop adds a gap after the last row too, taken off here: heights 50 and 70 with gap 10
    // end at 140, total 130.
    layout.total = texts.empty() ? 0 : top - gap;
    return layout;
}

bool BacklogLayout::shows(std::size_t row, float scroll, float viewHeight) const {
    if (row >= rows.size())
        return false;
    const Row& r = rows[row];
    const bool topInView = r.top >= scroll && r.top < scroll + viewHeight;
    return topInView && (r.top + r.height <= scroll + viewHeight || r.height > viewHeight);
}

}  // namespace game
