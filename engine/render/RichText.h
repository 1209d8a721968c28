#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How a run of text looks, as far as rich-text tags change it.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // unset: the text's own colour
    float size = 0;              // 0: the text's own size
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::u32string text;
    TextStyle style;
};

// Splits a text into styled runs. With rich on, <b>, <i>, <color=#rrggbb> (or #rrggbbaa, or
// a colour name) and <size=N> open a style and </b>, </i>, </color>, </size> close the most
// recent one; a tag that is malformed or closes nothing is shown as written.
std::vector<TextRun> parseRichText(std::string_view utf8, bool rich);

// "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, white, black, yellow, cyan,
// magenta, grey, orange).
std::optional<Color> parseColor(std::string_view text);

}  // namespace engine
