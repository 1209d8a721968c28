// The interpreter's pattern language (character classes, sets, the quantifiers * + - ?,
// anchors, captures, back references, %b and %f), matched the way the interpreter's own
// string library matches it, with one difference: every step is charged to the running
// script, so that a pattern that backtracks for minutes stops at the script's budget.
//
// The matcher keeps nothing but plain data, so an interpreter error may unwind through it;
// its own faults are thrown as C++ exceptions, caught before any interpreter call and raised
// as script errors afterwards.
#include "dialogue/ScriptPatterns.h"

#include <lua5.4/lua.hpp>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

namespace dialogue {
namespace {

// Size of the capture array in MatchState; startCapture refuses the next one before it would write
// past the end.
constexpr int kMaxCaptures = 32;
// How many calls of match may be nested. It bounds the C++ stack, which the script's budget does
// not.
constexpr int kMaxDepth = 200;
// The two markers are negative so that they can share a field with real lengths, which are zero or
// more.
constexpr std::ptrdiff_t kCaptureOpen = -1;
constexpr std::ptrdiff_t kCapturePosition = -2;
constexpr char kEscape = '%';
// A search text with none of these characters means only itself, so find can skip the matcher.
constexpr std::string_view kSpecials = "^$*+?.([%-";

// Thrown with its text inside, so no memory is allocated. The array must be as large as
// MatchState::message, because tryMatch copies by that size.
struct PatternFault {
    char text[96];
};
struct BudgetSpent {};

enum class Fault { None, Pattern, Budget };

// `length` is a count of bytes or one of the two markers above; test for the markers before using
// it as a size.
struct Capture {
    const char* init;
    std::ptrdiff_t length;
};

// State of one search. prepare fills what holds for the whole search, and tryMatch resets `level`
// and `depth` at each start position. `depth` counts down from kMaxDepth, `level` is the number of
// captures begun, and `message` is set only when `fault` is Pattern.
struct MatchState {
    lua_State* L;
    const PatternBudget* budget;
    const char* subjectBegin;
    const char* subjectEnd;
    const char* patternEnd;
    int depth;
    int level;
    Fault fault;
    char message[96];
    Capture captures[kMaxCaptures];
};

// The character functions of <cctype> are undefined for negative values, which a plain char may
// hold for bytes above 127.
unsigned char byte(char c) {
    return static_cast<unsigned char>(c);
}

[[noreturn]] void malformed(const char* text) {
    PatternFault fault{};
    std::snprintf(fault.text, sizeof fault.text, "%s", text);
    throw fault;
}

[[noreturn]] void badCaptureIndex(int index) {
    PatternFault fault{};
    std::snprintf(fault.text, sizeof fault.text, "invalid capture index %%%d", index);
    throw fault;
}

// Throws instead of raising a Lua error, so that only the code outside tryMatch talks to the
// interpreter about the stop.
void step(MatchState& ms, std::uint64_t steps = 1) {
    if (!ms.budget->charge(ms.L, steps))
        throw BudgetSpent{};
}

// Tests `c` against the character after a '%'. A character that names no class stands for itself,
// so "%." matches only a dot, and it returns before the negation below.
bool matchesClass(int c, int cls) {
    bool result = false;
    switch (std::tolower(cls)) {
        case 'a':
            result = std::isalpha(c);
            break;
        case 'c':
            result = std::iscntrl(c);
            break;
        case 'd':
            result = std::isdigit(c);
            break;
        case 'g':
            result = std::isgraph(c);
            break;
        case 'l':
            result = std::islower(c);
            break;
        case 'p':
            result = std::ispunct(c);
            break;
        case 's':
            result = std::isspace(c);
            break;
        case 'u':
            result = std::isupper(c);
            break;
        case 'w':
            result = std::isalnum(c);
            break;
        case 'x':
            result = std::isxdigit(c);
            break;
        default:
            return cls == c;
    }
    // A capital letter negates: for '7' and %D, isdigit holds and 'D' is upper case, so the result
    // is false.
    return std::isupper(cls) ? !result : result;
}

// `p` is at '[' and `last` at the set's closing ']'.
bool matchesSet(int c, const char* p, const char* last) {
    bool inside = true;
    if (p[1] == '^') {
        inside = false;
        ++p;
    }
    // Steps before reading, which skips the '[' or the '^'. For "[0-9]" and '5', p moves to '0',
    // sees the '-', jumps to '9' and compares '0' <= '5' <= '9'.
    while (++p < last) {
        if (*p == kEscape) {
            ++p;
            if (matchesClass(c, byte(*p)))
                return inside;
        } else if (p[1] == '-' && p + 2 < last) {
            // A '-' directly before the closing bracket is no range: in "[a-]" the test on `last`
            // fails and '-' is matched as itself.
            p += 2;
            if (byte(p[-2]) <= c && c <= byte(*p))
                return inside;
        } else if (byte(*p) == c) {
            return inside;
        }
    }
    return !inside;
}

// Where the single-character item starting at `p` ends.
const char* itemEnd(const MatchState& ms, const char* p) {
    // Only finds the end and checks the form; nothing is compared with the subject. The returned
    // position is where a quantifier may stand.
    const char c = *p++;
    if (c == kEscape) {
        if (p >= ms.patternEnd)
            malformed("malformed pattern (ends with '%')");
        return p + 1;
    }
    if (c == '[') {
        if (p < ms.patternEnd && *p == '^')
            ++p;
        do {  // the first character of a set is never its end: "[]]" holds ']'
            if (p >= ms.patternEnd)
                malformed("malformed pattern (missing ']')");
            // An escaped character is passed over together with its '%', so "%]" does not close
            // the set. At the end of the pattern the loop goes round once more to raise the fault,
            // without reading *p.
            if (*p++ == kEscape && p < ms.patternEnd)
                ++p;
        } while (p >= ms.patternEnd || *p != ']');
        return p + 1;
    }
    return p;
}

bool singleMatch(const MatchState& ms, const char* s, const char* p, const char* ep) {
    // Past the end nothing matches, not even '.', so the expanding loops stop there.
    if (s >= ms.subjectEnd)
        return false;
    const int c = byte(*s);
    switch (*p) {
        case '.':
            return true;
        case kEscape:
            return matchesClass(c, byte(p[1]));
        case '[':
            return matchesSet(c, p, ep - 1);
        default:
            return byte(*p) == c;
    }
}

// Declared ahead because the helpers below and match call each other.
const char* match(MatchState& ms, const char* s, const char* p);

// `p` is at the two characters after "%b". For "()" on "(a(b)c)d" the depth goes 1, 2, 1, 0, and
// the result points at 'd'.
const char* matchBalance(MatchState& ms, const char* s, const char* p) {
    if (p + 1 >= ms.patternEnd)
        malformed("malformed pattern (missing arguments to '%b')");
    if (s >= ms.subjectEnd || *s != *p)
        return nullptr;
    const char open = p[0];
    const char close = p[1];
    int depth = 1;
    while (++s < ms.subjectEnd) {
        step(ms);
        // The closing character is tested first, so equal delimiters work: with two quotes, the
        // second one closes.
        if (*s == close) {
            if (--depth == 0)
                return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

// Greedy: takes as many characters as match, then gives them back one at a time until the rest of
// the pattern fits. For "a*a" on "aaa" it counts 3, the rest fails at the end, and with 2 it
// succeeds.
const char* maxExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
    std::ptrdiff_t count = 0;
    while (singleMatch(ms, s + count, p, ep)) {
        step(ms);
        ++count;
    }
    for (; count >= 0; --count) {
        // The retries need no charge here, since matchItems charges as soon as it is entered; `ep
        // + 1` skips the quantifier.
        if (const char* end = match(ms, s + count, ep + 1))
            return end;
    }
    return nullptr;
}

// Lazy: tries the rest of the pattern first and takes one more character only when that fails.
// Each round is charged through match.
const char* minExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        if (const char* end = match(ms, s, ep + 1))
            return end;
        if (!singleMatch(ms, s, p, ep))
            return nullptr;
        ++s;
    }
}

// `what` is kCaptureOpen for a normal capture or kCapturePosition for "()". If the rest does not
// match, the slot is given up, so another path through the pattern starts with the captures it had
// before.
const char* startCapture(MatchState& ms, const char* s, const char* p, std::ptrdiff_t what) {
    if (ms.level >= kMaxCaptures)
        malformed("too many captures");
    ms.captures[ms.level] = {s, what};
    ++ms.level;
    const char* end = match(ms, s, p);
    if (!end)
        --ms.level;
    return end;
}

const char* endCapture(MatchState& ms, const char* s, const char* p) {
    // Finds the innermost capture still open. In "((a)b)" the first ')' closes capture 1; the
    // second passes over it and closes capture 0.
    int open = ms.level - 1;
    while (open >= 0 && ms.captures[open].length != kCaptureOpen)
        --open;
    if (open < 0)
        malformed("invalid pattern capture");
    ms.captures[open].length = s - ms.captures[open].init;
    const char* end = match(ms, s, p);
    // Reopened on failure, because an earlier quantifier may back off and reach this ')' again at
    // another place.
    if (!end)
        ms.captures[open].length = kCaptureOpen;
    return end;
}

const char* matchBackReference(MatchState& ms, const char* s, int digit) {
    // `digit` is the character itself, so '1' gives index 0, and '0' gives -1 and is refused. A
    // capture that is still open cannot be referred to either.
    const int index = digit - '1';
    if (index < 0 || index >= ms.level || ms.captures[index].length == kCaptureOpen)
        badCaptureIndex(index + 1);
    const std::ptrdiff_t length = ms.captures[index].length;
    if (length < 0)  // a position capture holds no text
        return nullptr;
    // A long comparison costs more than one step: 100 bytes cost 1 + 3 = 4.
    step(ms, 1 + static_cast<std::uint64_t>(length) / 32);
    // The remaining length is compared first, so memcmp stays inside the subject.
    if (ms.subjectEnd - s >= length &&
        std::memcmp(ms.captures[index].init, s, static_cast<std::size_t>(length)) == 0)
        return s + length;
    return nullptr;
}

// One pattern item with its quantifier; the loop stands for the items that simply go on.
const char* matchItems(MatchState& ms, const char* s, const char* p) {
    for (;;) {
        // Charged for each item, which is what makes heavy backtracking reach the budget.
        step(ms);
        if (p == ms.patternEnd)
            return s;
        const bool hasNext = p + 1 < ms.patternEnd;
        // "()" records the place only, so both of its characters are skipped at once.
        if (*p == '(')
            return hasNext && p[1] == ')' ? startCapture(ms, s, p + 2, kCapturePosition)
                                          : startCapture(ms, s, p + 1, kCaptureOpen);
        if (*p == ')')
            return endCapture(ms, s, p + 1);
        // '$' is an anchor only as the last character; elsewhere it falls through and is matched
        // as itself.
        if (*p == '$' && !hasNext)
            return s == ms.subjectEnd ? s : nullptr;
        if (*p == kEscape && hasNext && p[1] == 'b') {
            s = matchBalance(ms, s, p + 2);
            if (!s)
                return nullptr;
            // Four characters: '%', 'b' and the two delimiters.
            p += 4;
            continue;
        }
        if (*p == kEscape && hasNext && p[1] == 'f') {
            p += 2;
            if (p >= ms.patternEnd || *p != '[')
                malformed("missing '[' after '%f' in pattern");
            const char* ep = itemEnd(ms, p);
            // Both edges of the subject count as a zero byte. "%f[%w]" therefore holds before the
            // 'h' of "hi" at the start: the zero byte is not in the set and 'h' is.
            const int previous = s == ms.subjectBegin ? 0 : byte(s[-1]);
            const int current = s < ms.subjectEnd ? byte(*s) : 0;
            if (matchesSet(previous, p, ep - 1) || !matchesSet(current, p, ep - 1))
                return nullptr;
            p = ep;
            continue;
        }
        if (*p == kEscape && hasNext && std::isdigit(byte(p[1]))) {
            s = matchBackReference(ms, s, byte(p[1]));
            if (!s)
                return nullptr;
            p += 2;
            continue;
        }
        const char* ep = itemEnd(ms, p);
        // At the end of the pattern a zero byte stands for "no quantifier" and leads to the
        // default case.
        const char quantifier = ep < ms.patternEnd ? *ep : '\0';
        if (!singleMatch(ms, s, p, ep)) {
            if (quantifier != '*' && quantifier != '?' && quantifier != '-')
                return nullptr;
            p = ep + 1;  // the item may match nothing
            continue;
        }
        switch (quantifier) {
            case '?':
                // Tries with the character taken first; if the rest fails, it goes on as if the
                // item were absent.
                if (const char* end = match(ms, s + 1, ep + 1))
                    return end;
                p = ep + 1;
                continue;
            case '+':
                // The one character that '+' demands has just matched, so the expansion starts
                // after it and may add none.
                return maxExpand(ms, s + 1, p, ep);
            case '*':
                return maxExpand(ms, s, p, ep);
            case '-':
                return minExpand(ms, s, p, ep);
            default:
                ++s;
                p = ep;
                continue;
        }
    }
}

const char* match(MatchState& ms, const char* s, const char* p) {
    // The depth is given back on a normal return. A fault skips that, which does no harm because
    // tryMatch sets it anew.
    if (ms.depth == 0)
        malformed("pattern too complex");
    --ms.depth;
    const char* end = matchItems(ms, s, p);
    ++ms.depth;
    return end;
}

void prepare(MatchState& ms, lua_State* L, std::string_view subject, std::string_view pattern) {
    ms.L = L;
    // Upvalue 1 must be the budget in every closure that gets here; installBoundedPatterns and
    // boundedGmatch see to it.
    ms.budget = static_cast<const PatternBudget*>(lua_touserdata(L, lua_upvalueindex(1)));
    ms.subjectBegin = subject.data();
    ms.subjectEnd = subject.data() + subject.size();
    ms.patternEnd = pattern.data() + pattern.size();
    ms.fault = Fault::None;
}

// Matches from `s`; a fault is kept in `ms` for the caller to raise.
const char* tryMatch(MatchState& ms, const char* s, const char* p) noexcept {
    // Captures of an earlier start position must not show in this one.
    ms.level = 0;
    ms.depth = kMaxDepth;
    try {
        return match(ms, s, p);
    } catch (const PatternFault& fault) {
        ms.fault = Fault::Pattern;
        std::memcpy(ms.message, fault.text, sizeof ms.message);
    } catch (const BudgetSpent&) {
        ms.fault = Fault::Budget;
    }
    return nullptr;
}

// Call it only after tryMatch has returned, when no C++ exception is in flight, since raising the
// error abandons the C++ frames.
int raiseFault(MatchState& ms) {
    if (ms.fault == Fault::Budget)
        return ms.budget->stop(ms.L);
    return luaL_error(ms.L, "%s", ms.message);
}

std::string_view checkText(lua_State* L, int index) {
    std::size_t length = 0;
    // A number is accepted and converted in place in its argument slot, which also keeps the text
    // alive while the function runs.
    const char* text = luaL_checklstring(L, index, &length);
    return {text, length};
}

// A start position as the string functions read it (1-based, negative from the end).
std::size_t startIndex(lua_Integer position, std::size_t length) {
    if (position > 0)
        return static_cast<std::size_t>(position);
    // Zero, and a negative position before the beginning, both mean the first character.
    if (position == 0 || position < -static_cast<lua_Integer>(length))
        return 1;
    // The cast wraps and the sum wraps back: for -2 and length 5 the result is 4, the second
    // character from the end.
    return length + static_cast<std::size_t>(position) + 1;
}

void pushCapture(MatchState& ms, int i, const char* s, const char* e) {
    // Index 0 without any capture stands for the whole match, `s` to `e`; a higher index is an
    // error.
    if (i >= ms.level) {
        if (i != 0)
            luaL_error(ms.L, "invalid capture index %%%d", i + 1);
        lua_pushlstring(ms.L, s, static_cast<std::size_t>(e - s));
        return;
    }
    const Capture& capture = ms.captures[i];
    // A pattern such as "(a" can match without its ')', so the open capture is noticed only here.
    if (capture.length == kCaptureOpen)
        luaL_error(ms.L, "unfinished capture");
    if (capture.length == kCapturePosition)
        lua_pushinteger(ms.L, capture.init - ms.subjectBegin + 1);
    else
        lua_pushlstring(ms.L, capture.init, static_cast<std::size_t>(capture.length));
}

// The captures, or the whole match when the pattern has none (and `s` is given).
int pushCaptures(MatchState& ms, const char* s, const char* e) {
    // find passes null for `s`, as it has already pushed the positions and wants only real
    // captures.
    const int count = ms.level == 0 && s ? 1 : ms.level;
    luaL_checkstack(ms.L, count, "too many captures");
    for (int i = 0; i < count; ++i)
        pushCapture(ms, i, s, e);
    return count;
}

int plainFind(lua_State* L, std::string_view subject, std::size_t from, std::string_view needle) {
    const auto* budget = static_cast<const PatternBudget*>(lua_touserdata(L, lua_upvalueindex(1)));
    const std::uint64_t costPerTry = 1 + needle.size() / 32;
    // An empty needle is found at once: from offset 2 it gives 3 and 2, an end before its start.
    for (std::size_t at = from; at + needle.size() <= subject.size(); ++at) {
        if (!budget->charge(L, costPerTry))
            return budget->stop(L);
        if (subject.compare(at, needle.size(), needle) == 0) {
            lua_pushinteger(L, static_cast<lua_Integer>(at + 1));
            lua_pushinteger(L, static_cast<lua_Integer>(at + needle.size()));
            return 2;
        }
    }
    luaL_pushfail(L);
    return 1;
}

int findOrMatch(lua_State* L, bool find) {
    const std::string_view subject = checkText(L, 1);
    std::string_view pattern = checkText(L, 2);
    const std::size_t from = startIndex(luaL_optinteger(L, 3, 1), subject.size()) - 1;
    // An offset equal to the length is still allowed, because an empty match can lie at the very
    // end.
    if (from > subject.size()) {
        luaL_pushfail(L);
        return 1;
    }
    // The fourth argument asks for a plain search even when the text contains special characters.
    if (find && (lua_toboolean(L, 4) || pattern.find_first_of(kSpecials) == pattern.npos))
        return plainFind(L, subject, from, pattern);
    const bool anchored = !pattern.empty() && pattern.front() == '^';
    // The matcher does not know a leading '^'; it is taken off here, and the loop below stops
    // after one try.
    if (anchored)
        pattern.remove_prefix(1);
    MatchState ms;
    prepare(ms, L, subject, pattern);
    // The end of the subject is tried as a start position too, before the loop breaks.
    for (const char* s = subject.data() + from;; ++s) {
        const char* end = tryMatch(ms, s, pattern.data());
        if (ms.fault != Fault::None)
            return raiseFault(ms);
        if (end && find) {
            // Offsets become Lua positions: for "l+" in "hello" the match spans offsets 2 to 4,
            // giving 3 and 4. The exclusive end offset equals the inclusive 1-based one.
            lua_pushinteger(L, s - subject.data() + 1);
            lua_pushinteger(L, end - subject.data());
            return pushCaptures(ms, nullptr, nullptr) + 2;
        }
        if (end)
            return pushCaptures(ms, s, end);
        if (anchored || s >= ms.subjectEnd)
            break;
    }
    luaL_pushfail(L);
    return 1;
}

int boundedFind(lua_State* L) {
    return findOrMatch(L, true);
}

int boundedMatch(lua_State* L) {
    return findOrMatch(L, false);
}

// Upvalues: the budget, the subject, the pattern, where to go on, where the last match ended
// (-1 for none).
int nextMatch(lua_State* L) {
    std::size_t length = 0;
    const char* subject = lua_tolstring(L, lua_upvalueindex(2), &length);
    std::size_t patternLength = 0;
    const char* pattern = lua_tolstring(L, lua_upvalueindex(3), &patternLength);
    // Both are offsets from 0, kept in the closure between calls. A leading '^' is not taken off
    // in this function, so it is matched as an ordinary character.
    const lua_Integer from = lua_tointeger(L, lua_upvalueindex(4));
    const lua_Integer lastEnd = lua_tointeger(L, lua_upvalueindex(5));
    MatchState ms;
    prepare(ms, L, {subject, length}, {pattern, patternLength});
    for (lua_Integer at = from; at <= static_cast<lua_Integer>(length); ++at) {
        const char* end = tryMatch(ms, subject + at, pattern);
        if (ms.fault != Fault::None)
            return raiseFault(ms);
        // A match ending where the last one ended is skipped, which keeps empty matches from
        // repeating forever. "%a*" on "ab c" gives "ab" and "c": the empty match at offset 2 is
        // passed over.
        if (end && end - subject != lastEnd) {
            lua_pushinteger(L, end - subject);
            // One pushed value serves both upvalues: lua_copy leaves it on the stack and
            // lua_replace pops it.
            lua_copy(L, -1, lua_upvalueindex(4));
            lua_replace(L, lua_upvalueindex(5));
            return pushCaptures(ms, subject + at, end);
        }
    }
    // Returning nothing gives the generic for loop nil, which ends it.
    return 0;
}

int boundedGmatch(lua_State* L) {
    const std::string_view subject = checkText(L, 1);
    // Called only for its check, so that a bad pattern argument fails here and not at the first
    // step of the loop.
    checkText(L, 2);
    std::size_t from = startIndex(luaL_optinteger(L, 3, 1), subject.size()) - 1;
    // One past the end makes the iterator's loop run no times.
    if (from > subject.size())
        from = subject.size() + 1;
    // Extra arguments are dropped so that the stack holds exactly the five upvalues in the order
    // nextMatch reads them: budget, subject, pattern, offset, last end.
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_pushinteger(L, static_cast<lua_Integer>(from));
    lua_pushinteger(L, -1);
    lua_pushcclosure(L, nextMatch, 5);
    return 1;
}

void addReplacementText(MatchState& ms, luaL_Buffer& buffer, const char* s, const char* e) {
    lua_State* L = ms.L;
    std::size_t length = 0;
    const char* text = lua_tolstring(L, 3, &length);
    const char* escape = nullptr;
    while ((escape = static_cast<const char*>(std::memchr(text, kEscape, length))) != nullptr) {
        luaL_addlstring(&buffer, text, static_cast<std::size_t>(escape - text));
        ++escape;  // the text ends with a 0 byte, so this reads no further than that
        if (*escape == kEscape) {
            luaL_addchar(&buffer, kEscape);
        } else if (*escape == '0') {
            luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
        } else if (std::isdigit(byte(*escape))) {
            // "%1" has index 0, so in a pattern without captures it gives the whole match, like
            // "%0".
            pushCapture(ms, *escape - '1', s, e);
            // A position capture is a number and must become text. The original is then removed,
            // leaving just the string on top for luaL_addvalue.
            luaL_tolstring(L, -1, nullptr);
            lua_remove(L, -2);
            luaL_addvalue(&buffer);
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
        }
        // Must come before `text` moves. In "a%%b" the escaped character is at offset 2, so 3 of 4
        // bytes are used up and "b" remains.
        length -= static_cast<std::size_t>(escape + 1 - text);
        text = escape + 1;
    }
    luaL_addlstring(&buffer, text, length);
}

// Adds the replacement of one match; false when the match stays as it was.
bool addReplacement(MatchState& ms, luaL_Buffer& buffer, const char* s, const char* e, int kind) {
    lua_State* L = ms.L;
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int count = pushCaptures(ms, s, e);
        lua_call(L, count, 1);
    } else if (kind == LUA_TTABLE) {
        // Only the first capture, or the whole match, is the key into the table.
        pushCapture(ms, 0, s, e);
        lua_gettable(L, 3);
    } else {
        addReplacementText(ms, buffer, s, e);
        return true;
    }
    // nil or false from the function or table keeps the matched text; it is still counted as a
    // match.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
        return false;
    }
    // Numbers pass this test as well, since Lua can turn them into text.
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(&buffer);
    return true;
}

int boundedGsub(lua_State* L) {
    const std::string_view subject = checkText(L, 1);
    std::string_view pattern = checkText(L, 2);
    const int kind = lua_type(L, 3);
    // By default there is no real limit: an empty pattern matches before each character and once
    // at the end, so "abc" allows 4.
    const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(subject.size()) + 1);
    luaL_argexpected(
        L,
        kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE,
        3, "string/function/table");
    const bool anchored = !pattern.empty() && pattern.front() == '^';
    if (anchored)
        pattern.remove_prefix(1);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    MatchState ms;
    prepare(ms, L, subject, pattern);
    const char* s = subject.data();
    const char* lastEnd = nullptr;
    lua_Integer count = 0;
    bool changed = false;
    while (count < most) {
        const char* end = tryMatch(ms, s, pattern.data());
        if (ms.fault != Fault::None)
            return raiseFault(ms);
        // As in nextMatch, a second match ending at the same place is ignored. "%w*" on "abc"
        // replaces once, then finds only the empty match at the end and stops.
        if (end && end != lastEnd) {
            ++count;
            changed = addReplacement(ms, buffer, s, end, kind) || changed;
            s = lastEnd = end;
        } else if (s < ms.subjectEnd) {
            // No match starts here, so the character is copied and the search moves on by one.
            luaL_addchar(&buffer, *s++);
        } else {
            break;
        }
        if (anchored)
            break;
    }
    // Without a replacement the original string is returned as it is, while the count may still be
    // above zero.
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        // Adds what was not searched, after reaching the limit or after the single try of an
        // anchored pattern.
        luaL_addlstring(&buffer, s, static_cast<std::size_t>(ms.subjectEnd - s));
        luaL_pushresult(&buffer);
    }
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

// Replaces the four pattern functions in the given table. The budget is kept as a bare pointer, so
// it must outlive the functions.
void installBoundedPatterns(lua_State* L, int stringTable, const PatternBudget* budget) {
    // Made absolute because the pushes below would shift an index counted from the top.
    stringTable = lua_absindex(L, stringTable);
    const std::pair<const char*, lua_CFunction> functions[] = {
        {"find", boundedFind},
        {"match", boundedMatch},
        {"gmatch", boundedGmatch},
        {"gsub", boundedGsub},
    };
    for (const auto& [name, function] : functions) {
        lua_pushlightuserdata(L, const_cast<PatternBudget*>(budget));
        lua_pushcclosure(L, function, 1);
        lua_setfield(L, stringTable, name);
    }
}

}  // namespace dialogue
