/*
 * Works out how long a line stays up from its text: a base time, a share for each character and an
 * extra rest at punctuation, all divided by the speed. Characters are UTF-8 code points, and tags
 * in angle brackets add nothing.
 */
#include "dialogue/reading/AutoAdvanceDelay.h"

#include <array>

namespace dialogue {
namespace {

constexpr double kBaseSeconds = 0.8;
constexpr double kPerCharacter = 0.06;
constexpr double kSentenceEndRest = 0.4;
constexpr double kPauseRest = 0.15;

constexpr std::array<std::string_view, 6> kSentenceEnds{"。", "！", "？", "!", "?", "…"};
constexpr std::array<std::string_view, 6> kPauses{"，", "、", "；", "：", ",", ";"};

bool continuesCodePoint(char byte) {
    // Continuation bytes have the form 10xxxxxx. "。" is E3 80 82, so the two bytes after the first
    // belong to it.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

template <std::size_t N>
bool isOneOf(std::string_view character, const std::array<std::string_view, N>& set) {
    for (std::string_view s : set) {
        if (character == s)
            return true;
    }
    return false;
}

}  // namespace

double autoAdvanceDelay(std::string_view text, float speed) {
    double seconds = kBaseSeconds;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' that is never closed is counted as an ordinary character.
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        const std::size_t start = i++;
        while (i < text.size() && continuesCodePoint(text[i]))
            ++i;
        const std::string_view character = text.substr(start, i - start);
        seconds += kPerCharacter;
        if (isOneOf(character, kSentenceEnds))
            seconds += kSentenceEndRest;
        else if (isOneOf(character, kPauses))
            seconds += kPauseRest;
    }
    // "Hi!" gives 0.8 + 3 * 0.06 + 0.4 = 1.38, or 0.69 at speed 2. A speed of zero or less leaves
    // the time unscaled.
    return speed > 0 ? seconds / speed : seconds;
}

}  // namespace dialogue
