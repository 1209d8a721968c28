#include "engine/render/LineBreaker.h"

#include <string_view>

namespace engine {
namespace {

// Closing marks, full-width and ASCII: a line that began with one would look torn off.
constexpr std::u32string_view kNoStart = U"。，、！？；：」』）》〉】〕．…,.!?;:)]}";
// Opening marks stay with what they open.
constexpr std::u32string_view kNoEnd = U"「『（《〈【〔([{";

bool isSpace(char32_t ch) {
    return ch == U' ' || ch == U'\t';
}

class Breaker {
  public:
    Breaker(std::span<const BreakItem> items, float maxWidth, bool wrap)
        : items_(items), maxWidth_(maxWidth), wrap_(wrap) {}

    std::vector<LineSpan> run() {
        std::size_t i = 0;
        while (i < items_.size()) {
            const BreakItem& item = items_[i];
            if (item.ch == U'\n') {
                endLine(i);
                start_ = i + 1;
                width_ = 0;
                ++i;
                continue;
            }
            if (overflows(i)) {
                const std::size_t at = chooseBreak(i);
                endLine(at);
                start_ = at;
                width_ = sum(start_, i);
                continue;
            }
            width_ += item.advance;
            ++i;
        }
        endLine(items_.size());
        return std::move(lines_);
    }

  private:
    // Spaces may hang past the edge; only a visible character forces a break, and only when
    // the line already holds something.
    bool overflows(std::size_t i) const {
        return wrap_ && !isSpace(items_[i].ch) && width_ + items_[i].advance > maxWidth_ &&
               hasContent(start_, i);
    }

    bool hasContent(std::size_t from, std::size_t to) const {
        for (std::size_t k = from; k < to; ++k) {
            if (!isSpace(items_[k].ch))
                return true;
        }
        return false;
    }

    float sum(std::size_t from, std::size_t to) const {
        float w = 0;
        for (std::size_t k = from; k < to; ++k)
            w += items_[k].advance;
        return w;
    }

    float trimmedWidth(std::size_t from, std::size_t to) const {
        while (to > from && isSpace(items_[to - 1].ch))
            --to;
        return sum(from, to);
    }

    // A break between at-1 and at: after spaces, or next to a character that breaks anywhere.
    bool opportunity(std::size_t at) const {
        const char32_t before = items_[at - 1].ch;
        const char32_t after = items_[at].ch;
        if (isSpace(after))
            return false;
        return isSpace(before) || breaksAnywhere(before) || breaksAnywhere(after);
    }

    bool followsRules(std::size_t at) const {
        std::size_t last = at;
        while (last > start_ && isSpace(items_[last - 1].ch))
            --last;
        return last > start_ && mayStartLine(items_[at].ch) && mayEndLine(items_[last - 1].ch);
    }

    // Where the next line starts when item i does not fit: the latest break that keeps the
    // punctuation rules, else the latest break at all, else right before i.
    std::size_t chooseBreak(std::size_t i) const {
        for (std::size_t at = i; at > start_; --at) {
            if (opportunity(at) && followsRules(at) && hasContent(start_, at))
                return at;
        }
        for (std::size_t at = i; at > start_; --at) {
            if (opportunity(at) && hasContent(start_, at))
                return at;
        }
        return i;
    }

    void endLine(std::size_t end) {
        lines_.push_back(LineSpan{start_, end, trimmedWidth(start_, end)});
    }

    std::span<const BreakItem> items_;
    float maxWidth_;
    bool wrap_;
    std::size_t start_ = 0;
    float width_ = 0;
    std::vector<LineSpan> lines_;
};

}  // namespace

bool mayStartLine(char32_t ch) {
    return kNoStart.find(ch) == std::u32string_view::npos;
}

bool mayEndLine(char32_t ch) {
    return kNoEnd.find(ch) == std::u32string_view::npos;
}

bool breaksAnywhere(char32_t ch) {
    return (ch >= 0x2E80 && ch <= 0x9FFF) ||    // radicals, CJK punctuation, kana, ideographs
           (ch >= 0xAC00 && ch <= 0xD7AF) ||    // hangul
           (ch >= 0xF900 && ch <= 0xFAFF) ||    // compatibility ideographs
           (ch >= 0xFE30 && ch <= 0xFE4F) ||    // vertical forms
           (ch >= 0xFF00 && ch <= 0xFFEF) ||    // full-width forms
           (ch >= 0x20000 && ch <= 0x3FFFF) ||  // extension ideographs
           ch == 0x2026 || ch == 0x2014;        // the ellipsis and dash Chinese text uses
}

std::vector<LineSpan> breakLines(std::span<const BreakItem> items, float maxWidth, bool wrap) {
    return Breaker(items, maxWidth, wrap).run();
}

}  // namespace engine
