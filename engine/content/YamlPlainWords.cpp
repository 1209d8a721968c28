/*
 * Translates parser complaints through a fixed table of patterns. The lookup walks the table in
 * order and the first row that fits both problem and context supplies the answer; when no row
 * fits, the parser's own words are joined and returned.
 */
#include "engine/content/YamlPlainWords.h"

#include <string_view>

namespace engine {
namespace {

// The problem is matched as a prefix and the context anywhere in the parser's text, so a row's
// context can be just the name of the construct.
struct Plain {
    std::string_view problem;  // how the parser's complaint begins
    std::string_view context;  // and what it was reading; empty: anything
    std::string_view words;
};

// Most specific first.
constexpr Plain kPlain[] = {
    {"did not find expected key", "block mapping",
     "this line is not indented like the keys above it (keys of one mapping start at the same "
     "column; indent with spaces)"},
    {"did not find expected '-' indicator", "block collection",
     "this line is not indented like the list items above it (every item of a list starts "
     "with '- ' at the same column)"},
    {"did not find expected ',' or ']'", "",
     "a list in [ ] is not closed with ']', or its items are not separated by ','"},
    {"did not find expected ',' or '}'", "",
     "a mapping in { } is not closed with '}', or its entries are not separated by ','"},
    {"mapping values are not allowed", "",
     "a ': ' inside a value: put a text that holds ': ' in quotes, or check the indent"},
    {"block sequence entries are not allowed", "",
     "a list item ('- ') where a value was expected: start the list on the next line, "
     "indented"},
    {"could not find expected ':'", "",
     "a key without ':' after it (a text that goes on over several lines needs quotes or "
     "'|')"},
    {"found character that cannot start any token", "",
     "a character that cannot begin a value here (a tab in the indent? indent with spaces; a "
     "text that begins with @, ` or % goes in quotes)"},
    {"found a tab character", "", "a tab in the indent: indent with spaces"},
    {"found unexpected end of stream", "",
     "the file ends inside a quoted text: a quote is not closed"},
    {"found unknown escape character", "",
     "a '\\' in a double-quoted text that is not an escape: write '\\\\' or use single quotes"},
    {"found undefined alias", "", "a '*' that names no '&' anchor: put the text in quotes"},
    {"invalid leading UTF-8 octet", "", "bytes that are not UTF-8 text: save the file as UTF-8"},
    {"control characters are not allowed", "",
     "a control character (not text): remove it, or save the file as UTF-8 text"},
};

}  // namespace

std::string plainYamlProblem(const char* problem, const char* context) {
    const std::string_view said = problem ? problem : "not YAML";
    const std::string_view about = context ? context : "";
    for (const Plain& p : kPlain) {
        // "did not find expected key" with "while parsing a block mapping" fits the first row. The
        // same problem with a context that lacks "block mapping" passes that row by. An empty
        // context pattern is found in every text.
        if (said.starts_with(p.problem) && about.find(p.context) != std::string_view::npos)
            return std::string(p.words);
    }
    // An unknown complaint reads problem first, then context, separated by a space.
    std::string message(said);
    if (context)
        message += std::string(" ") + context;
    return message;
}

}  // namespace engine
