/*
 * Walks text one code point at a time and copies it out, with control, separator and reordering
 * characters, backslashes and undecodable bytes written as escapes.
 */
#include "engine/core/LogText.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Marks that reorder what follows them on a terminal or in an editor: a line holding one
// can show other text than it holds.
bool isBidiControl(std::uint32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool needsEscape(std::uint32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           isBidiControl(c);
}

void appendEscape(std::string& out, std::uint32_t c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    // Four digits are a minimum width, not a limit: backslash, u, up to eight digits and the
    // terminator take 11 bytes.
    char buffer[12];
    if (c <= 0xFF)
        std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(c));
    else
        std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
    out += buffer;
}

}  // namespace

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8At(text, i, codePoint);
        if (length == 0) {
            appendEscape(out, static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (codePoint == '\\')
            out += "\\\\";
        else if (needsEscape(codePoint))
            appendEscape(out, codePoint);
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace engine
