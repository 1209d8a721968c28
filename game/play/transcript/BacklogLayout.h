#pragma once

#include <string>
#include <vector>

namespace game {

// Where the backlog's rows sit in its scrolling list. The engine gives components no font
// metrics, so a row's height comes from a line count that takes every character as a full
// square of the font size and keeps one square spare on each line for the line rules (a
// closing mark is never left to start a line): it can only come out taller than the text.
struct BacklogLayout {
    struct Row {
        float top = 0;  // from the list's top, downwards
        float height = 0;
    };
    std::vector<Row> rows;
    float total = 0;

    // Code points of the text in lines `width` wide at `fontSize`.
    static int lineCount(const std::string& text, float width, float fontSize);
    // `fixedHeight` above each row's text (its name), `gap` between rows.
    static BacklogLayout of(const std::vector<std::string>& texts, float width, float fontSize,
                            float lineHeight, float fixedHeight, float gap);

    // The furthest the list scrolls for a view this tall.
    float maxScroll(float viewHeight) const { return total > viewHeight ? total - viewHeight : 0; }
    // Whether a row shows at this scroll: wholly in view (nothing clips it), or the top of one
    // taller than the view.
    bool shows(std::size_t row, float scroll, float viewHeight) const;
};

}  // namespace game
