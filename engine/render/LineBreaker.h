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

// Chinese line rules: closing punctuation never starts a line, opening brackets never end one.
bool mayStartLine(char32_t ch);
bool mayEndLine(char32_t ch);
// Ideographs, kana, hangul and full-width forms may break before and after themselves;
// other scripts break only at spaces.
bool breaksAnywhere(char32_t ch);

// Splits a text into lines no wider than maxWidth. With wrap off, only newlines break. A
// word or a run of characters that cannot be split and is wider than a line is cut where it
// overflows.
std::vector<LineSpan> breakLines(std::span<const BreakItem> items, float maxWidth, bool wrap);

}  // namespace engine
