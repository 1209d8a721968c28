/*
 * Checks that text from outside is escaped so that it stays on one log line and shows its hidden
 * characters, while ordinary text passes unchanged.
 */
#include "engine/core/LogText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct EscapeCase {
    std::string input;
    std::string logged;
};

TEST(LogTextTest, ControlCharactersCannotForgeLines) {
    // Bytes that are not valid UTF-8 are escaped one by one, valid but invisible characters by
    // code point. The explicit length 5 keeps the zero byte in the string, and the split literals
    // stop a following "e" or "a" from being read as part of the hex escape.
    const std::vector<EscapeCase> cases{
        {"casebook://case/2?stage=1", "casebook://case/2?stage=1"},
        {"a\nfake [error] line", "a\\nfake [error] line"},
        {"cr\rtab\t", "cr\\rtab\\t"},
        {"esc\x1b[31m", "esc\\x1b[31m"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"back\\slash", "back\\\\slash"},
        {"菜鳥調查員", "菜鳥調查員"},
        {"line\xe2\x80\xa8sep", "line\\u2028sep"},
        {"c1\xc2\x85", "c1\\x85"},
        {"bad\xff\xfe", "bad\\xff\\xfe"},
        {"cut\xe8\x8f", "cut\\xe8\\x8f"},
        {"over\xc0\xaf", "over\\xc0\\xaf"},
        {"txt.\xe2\x80\xae"
         "exe",
         "txt.\\u202eexe"},
        {"iso\xe2\x81\xa6"
         "late\xe2\x81\xa9",
         "iso\\u2066late\\u2069"},
        {"rlm\xe2\x80\x8f", "rlm\\u200f"},
        {"alm\xd8\x9c", "alm\\u061c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeForLog(c.input), c.logged) << c.logged;
}

}  // namespace
}  // namespace engine
