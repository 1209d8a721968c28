/*
 * Turns tagged text into runs of one look by scanning it once from left to right. Text between
 * tags collects in a current run; a tag that parses and applies ends that run and starts the next
 * with the look read off the stack of open tags. A tag left open holds to the end of the text.
 * Stripping reuses the same parse, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <charconv>

#include "engine/core/FromChars.h"
#include "engine/core/HexColor.h"

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    float size = 0;
};

// The number must take up the whole of `s`, so "12px" is refused.
std::optional<float> parseSize(std::string_view s) {
    float value = 0;
    const auto [end, error] = engine::fromChars(s.data(), s.data() + s.size(), value);
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (error != std::errc() || end != s.data() + s.size() || !(value > 0))
        return std::nullopt;
    return value;
}

Tag makeTag(TagKind kind, bool closing) {
    Tag tag{kind, closing, Color{}, 0};
    return tag;
}

// `body` is what stands between '<' and '>'.
std::optional<Tag> parseTag(std::string_view body) {
    const bool closing = body.starts_with("/");
    const std::string_view name = closing ? body.substr(1) : body;
    if (name == "b")
        return makeTag(TagKind::Bold, closing);
    if (name == "i")
        return makeTag(TagKind::Italic, closing);
    if (closing && name == "color")
        return makeTag(TagKind::Color, true);
    if (closing && name == "size")
        return makeTag(TagKind::Size, true);
    if (closing)
        return std::nullopt;
    // Only opening tags other than <b> and <i> get this far; the kind set here is a starting value
    // that the size branch replaces.
    Tag tag = makeTag(TagKind::Color, false);
    if (name.starts_with("color=")) {
        const std::optional<Color> c = parseHexColor(name.substr(6));
        if (!c)
            return std::nullopt;
        tag.color = *c;
        return tag;
    }
    if (name.starts_with("size=")) {
        const std::optional<float> size = parseSize(name.substr(5));
        if (!size)
            return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *size;
        return tag;
    }
    return std::nullopt;
}

// The open tags, innermost last; the look of a run is read off it.
class Style {
  public:
    // Applies a tag; false when it is a closing tag with no matching open one.
    bool apply(const Tag& tag) {
        if (!tag.closing) {
            open_.push_back(tag);
            return true;
        }
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->kind == tag.kind) {
                // A reverse iterator's base() lies one element further on, so stepping first makes
                // the erase hit the tag `it` refers to. Tags may close out of order: in
                // "<b><i>x</b>y" the </b> takes out the bold and y stays italic.
                open_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    // Later tags overwrite earlier ones, so the innermost colour or size wins, and the outer one
    // returns once it closes.
    RichRun emptyRun() const {
        RichRun run;
        for (const Tag& t : open_) {
            switch (t.kind) {
                case TagKind::Bold:
                    run.bold = true;
                    break;
                case TagKind::Italic:
                    run.italic = true;
                    break;
                case TagKind::Color:
                    run.color = t.color;
                    break;
                case TagKind::Size:
                    run.size = t.size;
                    break;
            }
        }
        return run;
    }

  private:
    std::vector<Tag> open_;
};

}  // namespace

std::vector<RichRun> parseRichText(std::string_view text) {
    std::vector<RichRun> runs;
    Style style;
    RichRun current = style.emptyRun();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::optional<Tag> tag = parseTag(text.substr(i + 1, close - i - 1));
            Style next = style;
            if (tag && next.apply(*tag)) {
                if (!current.text.empty())
                    runs.push_back(std::move(current));
                style = std::move(next);
                current = style.emptyRun();
                i = close + 1;
                continue;
            }
        }
        // Only the '<' is taken as text, not the whole failed tag, so in "<<b>x" the second '<'
        // still opens a bold run.
        current.text += text[i];
        ++i;
    }
    if (!current.text.empty())
        runs.push_back(std::move(current));
    return runs;
}

std::string stripRichText(std::string_view text) {
    std::string out;
    for (const RichRun& run : parseRichText(text))
        out += run.text;
    return out;
}

}  // namespace engine
