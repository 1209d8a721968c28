/*
 * Turns tagged text into a sequence of runs, each holding decoded characters and one style. The
 * parser walks the bytes once: at a '<' it tries a tag, and otherwise it copies everything up to
 * the next '<'. An accepted opening tag pushes a complete merged style on a stack and a closing
 * tag pops it, so the top of the stack is the style in force and popping restores the one before.
 * A refused tag changes no state, and its characters take the plain text path.
 */
#include "engine/render/RichText.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array<NamedColor, 11> kNamedColors{{
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}},
}};

// Maps two hex digits to 0..1, so "80" gives 128 / 255, about 0.502. The end check refuses a pair
// such as "4g", where from_chars stops after the first digit.
std::optional<float> hexByte(std::string_view two) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (ec != std::errc() || end != two.data() + two.size())
        return std::nullopt;
    return static_cast<float>(value) / 255.0f;
}

enum class TagKind { Bold, Italic, Color, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    TextStyle applied;  // for an opening tag: the style it sets, merged onto the current one
};

std::optional<TagKind> kindOf(std::string_view name) {
    if (name == "b")
        return TagKind::Bold;
    if (name == "i")
        return TagKind::Italic;
    if (name == "color")
        return TagKind::Color;
    if (name == "size")
        return TagKind::Size;
    return std::nullopt;
}

// Accepts sizes above 0 and up to 1000. Writing the test as !(value > 0) also refuses NaN, which
// from_chars can read, and "12px" fails the end check.
std::optional<float> parseSize(std::string_view text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !(value > 0) || value > 1000)
        return std::nullopt;
    return value;
}

// Reads the tag in `body` (between '<' and '>') against the style in force.
std::optional<Tag> readTag(std::string_view body, const TextStyle& current) {
    const bool closing = !body.empty() && body.front() == '/';
    if (closing)
        body.remove_prefix(1);
    // Without an '=' this is npos, and substr then takes the whole body as the name.
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::optional<TagKind> kind = kindOf(name);
    if (!kind)
        return std::nullopt;
    const bool hasValue = eq != std::string_view::npos;
    const bool needsValue = *kind == TagKind::Color || *kind == TagKind::Size;
    if (closing)
        return hasValue ? std::nullopt : std::optional<Tag>(Tag{*kind, true, current});
    // Refuses both "<b=1>" and a bare "<size>".
    if (hasValue != needsValue)
        return std::nullopt;
    // Starting from the style in force makes nesting add up: <i> inside <b> gives bold and italic.
    Tag tag{*kind, false, current};
    const std::string_view value = hasValue ? body.substr(eq + 1) : std::string_view();
    switch (*kind) {
        case TagKind::Bold:
            tag.applied.bold = true;
            break;
        case TagKind::Italic:
            tag.applied.italic = true;
            break;
        case TagKind::Color:
            tag.applied.color = parseColor(value);
            if (!tag.applied.color)
                return std::nullopt;
            break;
        case TagKind::Size: {
            const std::optional<float> size = parseSize(value);
            if (!size)
                return std::nullopt;
            tag.applied.size = *size;
            break;
        }
    }
    return tag;
}

class RichParser {
  public:
    explicit RichParser(std::string_view text) : text_(text) {}

    // Good for one call per parser, since the runs are moved out at the end.
    std::vector<TextRun> run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            if (text_[i] == '<' && tryTag(i))
                continue;
            // Searching from i + 1 steps over a '<' that was refused, so the loop always advances.
            // In "<<b>x" the first '<' becomes text and the second opens bold.
            const std::size_t next = text_.find('<', i + 1);
            const std::size_t end = next == std::string_view::npos ? text_.size() : next;
            append(text_.substr(i, end - i));
            i = end;
        }
        return std::move(runs_);
    }

  private:
    // Applies the tag at text_[i] and moves past it; false leaves it to be shown as text.
    bool tryTag(std::size_t& i) {
        const std::size_t close = text_.find('>', i);
        if (close == std::string_view::npos)
            return false;
        const std::optional<Tag> tag = readTag(text_.substr(i + 1, close - i - 1), style());
        // In "<b><i>x</b>" the </b> is refused because italic is innermost, so it appears as text
        // in bold italic.
        if (!tag || (tag->closing && !closes(tag->kind)))
            return false;
        if (tag->closing)
            stack_.pop_back();
        else
            stack_.emplace_back(tag->kind, tag->applied);
        // The position moves only on success; run() relies on it being unchanged to show a refused
        // tag as text.
        i = close + 1;
        return true;
    }

    // Only the innermost open tag can be closed; anything else is shown as written.
    bool closes(TagKind kind) const { return !stack_.empty() && stack_.back().first == kind; }

    TextStyle style() const { return stack_.empty() ? TextStyle{} : stack_.back().second; }

    void append(std::string_view piece) {
        const TextStyle current = style();
        // Joins neighbouring pieces of equal style, so a refused tag does not split the text
        // around it into several runs.
        if (runs_.empty() || !(runs_.back().style == current))
            runs_.push_back(TextRun{{}, current});
        // '<' never occurs inside a valid UTF-8 sequence, so cutting the text there cannot split a
        // character.
        runs_.back().text += decodeUtf8(piece);
    }

    std::string_view text_;
    std::vector<std::pair<TagKind, TextStyle>> stack_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> parseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // Guarantees whole pairs for the loop below: four, or three for six digits, which leaves
        // alpha at Color's default.
        if (hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        Color c;
        float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
        for (std::size_t k = 0; k * 2 < hex.size(); ++k) {
            const std::optional<float> v = hexByte(hex.substr(k * 2, 2));
            if (!v)
                return std::nullopt;
            *channels[k] = *v;
        }
        return c;
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == text)
            return named.color;
    }
    return std::nullopt;
}

// Plain mode gives exactly one run, even for an empty text, while rich mode gives no runs for an
// empty text.
std::vector<TextRun> parseRichText(std::string_view utf8, bool rich) {
    if (!rich)
        return {TextRun{decodeUtf8(utf8), {}}};
    return RichParser(utf8).run();
}

}  // namespace engine
