#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// One character of a text with the width it takes.
struct BreakItem {
    char32_t ch = 0;
    float advance = 0;
};

// A laid-out line: items [begin, end). Spaces at its end are inside the range but not in
// `width`; the newline that ended it is in no line.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
};

// Splits a text into lines no wider than maxWidth, breaking only where the Unicode line rules
// allow it with Chinese strict rules (closing marks never start a line, opening marks never
// end one, "——" and "……" stay whole; Latin words break at spaces). A paragraph that would end
// on one character and its punctuation takes one more character from the line above when that
// line can give it up. With wrap off, only newlines break. A word or a run of characters that
// cannot be split and is wider than a line is cut where it overflows.
std::vector<LineSpan> breakLines(std::span<const BreakItem> items, float maxWidth, bool wrap);

}  // namespace engine
