#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside (a link, a message's sender) made safe for one log line: control
// characters, line and paragraph separators, bidirectional controls (U+202E and the like)
// and bytes that are not UTF-8 come out as escapes (\n, \x1b, \u2028, \u202e), and a
// backslash as \\, so no input can start a line of its own, show reordered or pass for an
// escape. Everything else, Chinese included, stays as it is.
std::string escapeForLog(std::string_view text);

}  // namespace engine
