/*
 * Trims blanks, drops one leading plus sign and lets std::from_chars convert the rest.
 */
#include "game/devpanel/WholeNumber.h"

#include <charconv>
#include <cstdint>

namespace game {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int> parseWholeNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars takes a minus sign but not a plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12a" yields 12 without an
    // error and only the end test rejects it. The error test catches text without digits and
    // overflow such as 2147483648.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace game
