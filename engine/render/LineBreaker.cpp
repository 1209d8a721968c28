#include "engine/render/LineBreaker.h"

#include "engine/render/BreakOpportunities.h"

namespace engine {
namespace {

bool isSpace(char32_t ch) {
    return ch == U' ' || ch == U'\t';
}

std::vector<bool> opportunitiesOf(std::span<const BreakItem> items, bool wrap) {
    if (!wrap)
        return {};
    std::vector<char32_t> text;
    text.reserve(items.size());
    for (const BreakItem& item : items)
        text.push_back(item.ch);
    return lineBreakOpportunities(text);
}

class Breaker {
  public:
    Breaker(std::span<const BreakItem> items, float maxWidth, bool wrap)
        : items_(items),
          maxWidth_(maxWidth),
          wrap_(wrap),
          mayBreak_(opportunitiesOf(items, wrap)) {}

    std::vector<LineSpan> run() {
        std::size_t i = 0;
        while (i < items_.size()) {
            const BreakItem& item = items_[i];
            if (item.ch == U'\n') {
                endParagraph(i);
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
        endParagraph(items_.size());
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

    bool opportunity(std::size_t at) const {
        return at < mayBreak_.size() && mayBreak_[at] && !isSpace(items_[at].ch);
    }

    // Where the next line starts when item i does not fit: the latest break the rules allow,
    // else right before i.
    std::size_t chooseBreak(std::size_t i) const {
        for (std::size_t at = i; at > start_; --at) {
            if (opportunity(at) && hasContent(start_, at))
                return at;
        }
        return i;
    }

    void endLine(std::size_t end) {
        lines_.push_back(LineSpan{start_, end, trimmedWidth(start_, end)});
    }

    // The last line of a paragraph, and the line above it given the chance to pass down one
    // more character when this one would hold a single character and its punctuation.
    void endParagraph(std::size_t end) {
        const bool wrapped = !lines_.empty() && lines_.back().end == start_ && start_ > 0 &&
                             items_[start_ - 1].ch != U'\n';
        endLine(end);
        if (wrapped && isLoneCharacterWithPunctuation(lines_.back()))
            passDownOneCharacter(lines_[lines_.size() - 2], lines_.back());
    }

    bool isLoneCharacterWithPunctuation(const LineSpan& line) const {
        std::size_t characters = 0;
        std::size_t marks = 0;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const char32_t ch = items_[k].ch;
            if (isSpace(ch))
                continue;
            if (characters == 1 && isPunctuation(ch))
                ++marks;
            else if (characters == 0 && !isPunctuation(ch))
                ++characters;
            else
                return false;
        }
        return characters == 1 && marks > 0;
    }

    // The latest break in the line above that leaves it two characters or more and lets the
    // last line still fit; none, and both stay as they are.
    void passDownOneCharacter(LineSpan& above, LineSpan& last) const {
        for (std::size_t at = last.begin - 1; at > above.begin + 1; --at) {
            if (!opportunity(at))
                continue;
            if (trimmedWidth(at, last.end) > maxWidth_)
                return;
            above.end = at;
            above.width = trimmedWidth(above.begin, at);
            last.begin = at;
            last.width = trimmedWidth(at, last.end);
            return;
        }
    }

    std::span<const BreakItem> items_;
    float maxWidth_;
    bool wrap_;
    std::vector<bool> mayBreak_;
    std::size_t start_ = 0;
    float width_ = 0;
    std::vector<LineSpan> lines_;
};

}  // namespace

std::vector<LineSpan> breakLines(std::span<const BreakItem> items, float maxWidth, bool wrap) {
    return Breaker(items, maxWidth, wrap).run();
}

}  // namespace engine
