#include "engine/render/BreakOpportunities.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

// The text as UTF-16, and for each UTF-16 unit the character it belongs to.
struct Utf16Text {
    std::u16string units;
    std::vector<std::size_t> characterAt;
};

Utf16Text toUtf16(std::span<const char32_t> text) {
    Utf16Text out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Not a character at all (a lone surrogate, beyond U+10FFFF): breaks as the
        // replacement character would.
        const char32_t ch = (text[i] > 0x10FFFF || (text[i] >= 0xD800 && text[i] <= 0xDFFF))
                                ? char32_t{0xFFFD}
                                : text[i];
        if (ch > 0xFFFF) {
            out.units.push_back(static_cast<char16_t>(U16_LEAD(ch)));
            out.units.push_back(static_cast<char16_t>(U16_TRAIL(ch)));
            out.characterAt.insert(out.characterAt.end(), 2, i);
        } else {
            out.units.push_back(static_cast<char16_t>(ch));
            out.characterAt.push_back(i);
        }
    }
    return out;
}

constexpr char32_t kEmDash = 0x2014;

// The rules let a line start with "——"; in Chinese the dash, like the ellipsis, clings to the
// word it follows, so "「吱——」，" is never torn from its "吱".
void keepDashesWithWhatTheyFollow(std::span<const char32_t> text,
                                  std::vector<bool>& opportunities) {
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char32_t before = text[i - 1];
        if (text[i] == kEmDash && text[i + 1] == kEmDash && before != kEmDash && before != U' ' &&
            before != U'\t' && before != U'\n')
            opportunities[i] = false;
    }
}

}  // namespace

std::vector<bool> lineBreakOpportunities(std::span<const char32_t> text) {
    std::vector<bool> opportunities(text.size(), false);
    if (text.size() < 2)
        return opportunities;
    const Utf16Text utf16 = toUtf16(text);
    UErrorCode status = U_ZERO_ERROR;
    const BreakIterator it(ubrk_open(UBRK_LINE, "zh@lb=strict", utf16.units.data(),
                                     static_cast<int32_t>(utf16.units.size()), &status));
    if (U_FAILURE(status) || !it) {
        // Without the rules a text still lays out, breaking only at its newlines.
        Log::error(std::string("line breaking rules unavailable: ") + u_errorName(status));
        for (std::size_t i = 1; i < text.size(); ++i)
            opportunities[i] = text[i - 1] == U'\n';
        return opportunities;
    }
    for (int32_t at = ubrk_first(it.get()); at != UBRK_DONE; at = ubrk_next(it.get())) {
        const auto unit = static_cast<std::size_t>(at);
        if (unit > 0 && unit < utf16.units.size())
            opportunities[utf16.characterAt[unit]] = true;
    }
    keepDashesWithWhatTheyFollow(text, opportunities);
    return opportunities;
}

bool isPunctuation(char32_t ch) {
    return ch <= 0x10FFFF && u_ispunct(static_cast<UChar32>(ch));
}

}  // namespace engine
