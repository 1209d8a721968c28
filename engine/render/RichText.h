#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One stretch of a rich text with the same look.
struct RichRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // <color=#rrggbb> or <color=#rrggbbaa>
    std::optional<float> size;   // <size=N>
    friend bool operator==(const RichRun&, const RichRun&) = default;
};

// Splits a text written with <b>, <i>, <color=#rrggbb> and <size=N> (each closed by </b>,
// </i>, </color>, </size>) into runs. Anything that is not a well-formed tag, and a closing
// tag with nothing open to close, stays in the text as written.
std::vector<RichRun> parseRichText(std::string_view text);

// The text a reader sees: the rich text without its tags.
std::string stripRichText(std::string_view text);

}  // namespace engine
