/*
 * Splits the text of a sequence into commands and error messages in one pass from left to right.
 * parseSequence alternates atEnd, which steps over blanks and separators, with next, which reads
 * one command. Both move the same position, so atEnd has to run before each next. After a failure
 * the position stands at a ';' or at the end of the text, which lets the loop go on and guarantees
 * that it ends.
 */
#include "dialogue/SequenceCommand.h"

#include <cctype>

namespace dialogue {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

// The cast is needed because isalnum is undefined for negative values, which bytes above 127 can
// be where char is signed.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads the commands of a sequence one at a time.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool atEnd() {
        while (pos_ < text_.size() && (isSpace(text_[pos_]) || text_[pos_] == ';'))
            ++pos_;
        return pos_ >= text_.size();
    }

    bool next(SequenceCommand& out, std::string& error) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            ++pos_;
        out.name = std::string(text_.substr(start, pos_ - start));
        skipSpace();
        // Digits are name characters, so "2x(a)" is read as a name first and refused here; the
        // error then points at character 3, just after it.
        if (out.name.empty() || std::isdigit(static_cast<unsigned char>(out.name[0])))
            return failHere("a command starts with its name", error);
        if (pos_ >= text_.size() || text_[pos_] != '(')
            return failHere("'" + out.name + "' needs its arguments in parentheses", error);
        ++pos_;
        if (!readArguments(out, error))
            return false;
        skipSpace();
        // A missing separator costs the command before it too: "A() B(); C()" gives one error and
        // leaves only C.
        if (pos_ < text_.size() && text_[pos_] != ';')
            return failHere("expected ';' after " + out.name + "(...)", error);
        return true;
    }

  private:
    void skipSpace() {
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            ++pos_;
    }

    bool failHere(const std::string& message, std::string& error) {
        // The position is taken before the skip below moves it. It is 1-based and counts bytes, so
        // a Chinese character earlier in the text adds three in UTF-8.
        error = message + " (at character " + std::to_string(pos_ + 1) + ")";
        while (pos_ < text_.size() && text_[pos_] != ';')
            ++pos_;
        return false;
    }

    // Starts just past the '(' and, on success, stops just past the matching ')'. Quotes have no
    // escape: a '"' inside a quoted argument closes it.
    bool readArguments(SequenceCommand& out, std::string& error) {
        std::string value;
        bool inQuotes = false;
        bool wasQuoted = false;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (inQuotes) {
                if (c == '"')
                    inQuotes = false;
                else
                    value += c;
                continue;
            }
            if (c == ',' || c == ')') {
                const bool empty = !wasQuoted && trimmed(value).empty();
                // "F()" has no arguments, but an empty one counts once something marks it: F("")
                // gives one empty argument and "F(a,)" gives "a" and an empty one.
                if (!(c == ')' && out.args.empty() && empty))
                    out.args.push_back(wasQuoted ? value : trimmed(value));
                value.clear();
                wasQuoted = false;
                if (c == ')') {
                    ++pos_;
                    return true;
                }
            } else if (wasQuoted && !isSpace(c)) {
                return failHere("unexpected text after a closing quote in " + out.name, error);
            } else if (c == '"') {
                if (!trimmed(value).empty())
                    return failHere("a quote may only open an argument of " + out.name, error);
                // Drops the blanks between the comma and the opening quote; those inside the
                // quotes are kept, since a quoted value is not trimmed.
                value.clear();
                inQuotes = wasQuoted = true;
            } else if (c == '(' || c == ';') {
                return failHere(
                    "unexpected '" + std::string(1, c) + "' in the arguments of " + out.name,
                    error);
            } else {
                value += c;
            }
        }
        // The whole text has been consumed here, so nothing after an unclosed argument list is
        // read as a command.
        error = inQuotes ? "a quoted argument of " + out.name + " is not closed"
                         : "the arguments of " + out.name + " are not closed with ')'";
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

ParsedSequence parseSequence(std::string_view text) {
    ParsedSequence out;
    Scanner scanner(text);
    while (!scanner.atEnd()) {
        SequenceCommand command;
        std::string error;
        if (scanner.next(command, error))
            out.commands.push_back(std::move(command));
        else
            out.errors.push_back(error);
    }
    return out;
}

}  // namespace dialogue
