/*
 * Reads Lua text without running it and collects the names it uses: variable writes, quests,
 * calls, calls through a table and SendMessage pairs. The text is first cut into tokens, so words
 * inside comments and strings are not taken for code. One pass over the tokens then gathers the
 * names the script defines itself, and a second matches short token patterns and leaves calls to
 * those names out. The matching is by pattern and not by grammar, so it ignores scopes and
 * branches.
 */
#include "game/validate/ScriptNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace game {
namespace {

// One token of Lua text; comments are dropped and strings are kept as one token.
struct Token {
    enum class Kind { Name, String, Number, Symbol } kind;
    std::string text;
};

// Keywords come out of the tokenizer as ordinary names, and without this list "if (x)" or "return
// (x)" would be taken for a call.
constexpr std::array<std::string_view, 22> kKeywords{
    "and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
    "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
    "repeat",   "return", "then", "true", "until",  "while"};

bool isKeyword(std::string_view word) {
    return std::find(kKeywords.begin(), kKeywords.end(), word) != kKeywords.end();
}

// The cast matters: the ctype functions are undefined for negative values, which a plain char can
// hold for bytes beyond ASCII.
bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A numeral from `at`: digits, hex digits, a point and an exponent with its sign.
std::string numeral(std::string_view code, std::size_t& at) {
    const std::size_t start = at;
    while (at < code.size()) {
        const char c = code[at];
        // A sign belongs to the numeral only right after an exponent letter: "1e-5" is one token,
        // while "3-1" stops after the 3.
        const bool exponentSign = (c == '+' || c == '-') && at > start &&
                                  std::string_view("eEpP").find(code[at - 1]) != std::string::npos;
        if (!isNameChar(c) && c != '.' && !exponentSign)
            break;
        ++at;
    }
    return std::string(code.substr(start, at - start));
}

// The level of a long bracket starting at `at` ("[[" is 0, "[==[" is 2), or -1.
int longBracketLevel(std::string_view code, std::size_t at) {
    if (at >= code.size() || code[at] != '[')
        return -1;
    std::size_t i = at + 1;
    while (i < code.size() && code[i] == '=')
        ++i;
    return i < code.size() && code[i] == '[' ? static_cast<int>(i - at - 1) : -1;
}

// Skips a long bracket body from `at`; returns its text and moves `at` past the end.
std::string skipLongBracket(std::string_view code, std::size_t& at, int level) {
    // Only a bracket of the same level closes the body: "[==[a]]b]==]" gives "a]]b".
    const std::string close = "]" + std::string(static_cast<std::size_t>(level), '=') + "]";
    const std::size_t start = at + static_cast<std::size_t>(level) + 2;
    const std::size_t end = code.find(close, start);
    // An unclosed bracket takes the rest of the code, which also ends the tokenizer's loop.
    if (end == std::string_view::npos) {
        at = code.size();
        return std::string(code.substr(std::min(start, code.size())));
    }
    at = end + close.size();
    return std::string(code.substr(start, end - start));
}

// A backslash is dropped and the character after it kept as it stands, so an escaped quote does
// not end the text. A bare line end does end it, as the closing quote would.
std::string quoted(std::string_view code, std::size_t& at) {
    const char quote = code[at++];
    std::string text;
    while (at < code.size() && code[at] != quote && code[at] != '\n') {
        if (code[at] == '\\' && at + 1 < code.size())
            ++at;
        text += code[at++];
    }
    // For a text still open at the end of the code this leaves `at` one past the size, so callers
    // must test with "<" and not "!=".
    ++at;
    return text;
}

std::vector<Token> tokens(std::string_view code) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (code.substr(i, 2) == "--") {
            i += 2;
            // Tried before the line comment, because "--[[" can run over several lines while "--"
            // ends with its own.
            if (int level = longBracketLevel(code, i); level >= 0)
                skipLongBracket(code, i, level);
            else
                i = std::min(code.find('\n', i), code.size());
        } else if (c == '"' || c == '\'') {
            out.push_back({Token::Kind::String, quoted(code, i)});
        } else if (int level = longBracketLevel(code, i); level >= 0) {
            // A single "[" has level -1 and falls through to the symbols, which is what the
            // Variable["Name"] and Quest["Name"] patterns need.
            out.push_back({Token::Kind::String, skipLongBracket(code, i, level)});
        } else if (isDigit(c) || (c == '.' && i + 1 < code.size() && isDigit(code[i + 1]))) {
            out.push_back({Token::Kind::Number, numeral(code, i)});
        } else if (isNameStart(c)) {
            const std::size_t start = i;
            while (i < code.size() && isNameChar(code[i]))
                ++i;
            out.push_back({Token::Kind::Name, std::string(code.substr(start, i - start))});
        } else {
            // Symbols are one character each, so "==" arrives as two "=" tokens and patterns must
            // look at both.
            out.push_back({Token::Kind::Symbol, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

// An index past the end is simply no match, so patterns can look several tokens ahead without
// checking the length. An empty `text` accepts any text of that kind.
bool is(const std::vector<Token>& t, std::size_t i, Token::Kind kind, std::string_view text = {}) {
    return i < t.size() && t[i].kind == kind && (text.empty() || t[i].text == text);
}

bool opens(const Token& t) {
    return t.kind == Token::Kind::Symbol && (t.text == "(" || t.text == "[" || t.text == "{");
}
bool closes(const Token& t) {
    return t.kind == Token::Kind::Symbol && (t.text == ")" || t.text == "]" || t.text == "}");
}

// The literal that tokens [from, to) make, if they are one: a text, a number or a negated
// number.
ScriptLiteral literalOf(const std::vector<Token>& t, std::size_t from, std::size_t to) {
    if (to == from + 1 && t[from].kind == Token::Kind::String)
        return {ScriptLiteral::Kind::Text, t[from].text};
    if (to == from + 1 && t[from].kind == Token::Kind::Number)
        return {ScriptLiteral::Kind::Number, t[from].text};
    if (to == from + 2 && is(t, from, Token::Kind::Symbol, "-") &&
        t[from + 1].kind == Token::Kind::Number)
        return {ScriptLiteral::Kind::Number, "-" + t[from + 1].text};
    // Anything else keeps the default kind, with its tokens joined without spaces: x + 1 becomes
    // "x+1".
    ScriptLiteral other;
    for (std::size_t i = from; i < to && i < t.size(); ++i)
        other.text += t[i].text;
    return other;
}

// The arguments of the call whose "(" is at `open`, split at the commas outside brackets.
std::vector<ScriptLiteral> callArguments(const std::vector<Token>& t, std::size_t open) {
    std::vector<ScriptLiteral> args;
    // Commas inside nested brackets do not split. In f(a, g(1, 2)) the comma after 1 is at depth
    // 1, so the arguments are "a" and "g(1,2)".
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t i = open + 1; i < t.size(); ++i) {
        if (opens(t[i])) {
            ++depth;
        } else if (closes(t[i]) && depth > 0) {
            --depth;
        } else if (depth == 0 && (closes(t[i]) || is(t, i, Token::Kind::Symbol, ","))) {
            // For f() the closing bracket stands right at `start` and adds nothing; a comma adds
            // an argument even when nothing stands before it.
            if (i > start || !closes(t[i]))
                args.push_back(literalOf(t, start, i));
            start = i + 1;
            if (closes(t[i]))
                break;
        }
    }
    return args;
}

// Whether a call's arguments start at `i`: "(", a text or a table constructor.
bool callsAt(const std::vector<Token>& t, std::size_t i) {
    return is(t, i, Token::Kind::Symbol, "(") || is(t, i, Token::Kind::String) ||
           is(t, i, Token::Kind::Symbol, "{");
}

// The arguments of the call whose arguments start at `i`: one text for `f "text"`.
std::vector<ScriptLiteral> argumentsAt(const std::vector<Token>& t, std::size_t i) {
    if (is(t, i, Token::Kind::Symbol, "("))
        return callArguments(t, i);
    // A table constructor is passed as an empty token range, which gives one argument with no
    // text; its contents are not read.
    return {literalOf(t, i, is(t, i, Token::Kind::String) ? i + 1 : i)};
}

// Whether the token at `i` ends the value of an assignment: the end, a next statement or ';'.
bool endsValue(const std::vector<Token>& t, std::size_t i) {
    return i >= t.size() || t[i].kind == Token::Kind::Name || is(t, i, Token::Kind::Symbol, ";");
}

// Variable["Name"] = value at `i`, when it is one (not the comparison "==").
bool variableWriteAt(const std::vector<Token>& t, std::size_t i, VariableWrite& write) {
    if (!is(t, i, Token::Kind::Name, "Variable") || !is(t, i + 1, Token::Kind::Symbol, "[") ||
        !is(t, i + 2, Token::Kind::String) || !is(t, i + 3, Token::Kind::Symbol, "]") ||
        !is(t, i + 4, Token::Kind::Symbol, "=") || is(t, i + 5, Token::Kind::Symbol, "="))
        return false;
    // The value is one token, or two with a leading minus. For Variable["A"] = -1 `end` lands at i
    // + 7, for = 1 at i + 6.
    std::size_t end = i + 5;
    if (is(t, end, Token::Kind::Symbol, "-"))
        ++end;
    ++end;
    // In = 1 + 2 the token at `end` is "+", so the write is still recorded but with a default
    // literal, and the 1 is not mistaken for the whole value.
    write = {t[i + 2].text, endsValue(t, end) ? literalOf(t, i + 5, end) : ScriptLiteral{}, i};
    return true;
}

}  // namespace

ScriptNames scriptNames(std::string_view code) {
    const std::vector<Token> t = tokens(code);
    ScriptNames names;
    // Gathered over the whole script before any call is looked at, so a function called above its
    // definition is still recognised as the script's own.
    std::set<std::string> defined;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (is(t, i, Token::Kind::Name, "function") || is(t, i, Token::Kind::Name, "local")) {
            if (is(t, i + 1, Token::Kind::Name))
                defined.insert(t[i + 1].text);
            if (is(t, i + 1, Token::Kind::Name, "function") && is(t, i + 2, Token::Kind::Name))
                defined.insert(t[i + 2].text);
        }
    }
    std::set<std::string> calls;
    std::set<std::string> tableCalls;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!is(t, i, Token::Kind::Name) || isKeyword(t[i].text))
            continue;
        // A name after "." or ":" belongs to whatever stands before it, so it is neither a global
        // function nor the Variable or Quest table.
        const bool member = i > 0 && (is(t, i - 1, Token::Kind::Symbol, ".") ||
                                      is(t, i - 1, Token::Kind::Symbol, ":"));
        const bool definition = i > 0 && is(t, i - 1, Token::Kind::Name, "function");
        if (VariableWrite write; !member && variableWriteAt(t, i, write))
            names.variableWrites.push_back(std::move(write));
        if (t[i].text == "Quest" && !member && is(t, i + 1, Token::Kind::Symbol, "[") &&
            is(t, i + 2, Token::Kind::String) && is(t, i + 3, Token::Kind::Symbol, "]"))
            names.quests.push_back(t[i + 2].text);
        // Placed after the variable and quest patterns, so those are recorded whether or not the
        // name is among the defined ones.
        if (member || definition || defined.count(t[i].text))
            continue;
        if (is(t, i + 1, Token::Kind::Symbol, ".") && is(t, i + 2, Token::Kind::Name) &&
            callsAt(t, i + 3)) {
            const std::string call = t[i].text + "." + t[i + 2].text;
            // The set removes duplicates while the vector keeps the order of first use.
            if (tableCalls.insert(call).second)
                names.tableCalls.push_back(call);
            continue;
        }
        if (!callsAt(t, i + 1))
            continue;
        if (calls.insert(t[i].text).second)
            names.calls.push_back(t[i].text);
        // Unlike the list of names, this keeps repeated calls. The token index counts on the same
        // scale as the one in VariableWrite, so the two can be compared to tell which comes first
        // in the text.
        names.callsWithArgs.push_back({t[i].text, argumentsAt(t, i + 1), i});
        // Only two literal texts at the start make a pair: SendMessage("node", "Use") is kept,
        // while a target held in a variable is left out here and appears just among the calls.
        if (t[i].text == "SendMessage" && is(t, i + 2, Token::Kind::String) &&
            is(t, i + 3, Token::Kind::Symbol, ",") && is(t, i + 4, Token::Kind::String))
            names.messages.emplace_back(t[i + 2].text, t[i + 4].text);
    }
    return names;
}

}  // namespace game
