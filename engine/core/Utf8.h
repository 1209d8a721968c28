#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length of the UTF-8 sequence at `text[i]`, with its code point in `codePoint`; 0 when
// the bytes there are not valid UTF-8 (a stray or missing continuation byte, an overlong form,
// a surrogate, beyond U+10FFFF).
std::size_t decodeUtf8At(std::string_view text, std::size_t i, char32_t& codePoint);

// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD so one bad character in
// content never hides the rest of a text.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace engine
