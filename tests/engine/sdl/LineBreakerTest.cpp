#include "engine/render/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Every character is one unit wide, so a width of N fits N characters.
std::vector<std::string> wrap(const std::string& text, float width, bool wrapOn = true) {
    const std::u32string chars = decodeUtf8(text);
    std::vector<BreakItem> items;
    for (char32_t ch : chars)
        items.push_back(BreakItem{ch, ch == U'\n' ? 0.0f : 1.0f});
    std::vector<std::string> lines;
    for (const LineSpan& line : breakLines(items, width, wrapOn)) {
        std::u32string piece = chars.substr(line.begin, line.end - line.begin);
        while (!piece.empty() && piece.back() == U' ')
            piece.pop_back();
        lines.push_back(encodeUtf8(piece));
    }
    return lines;
}

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

class ChineseLineRules : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ChineseLineRules, BreakWhereTheRulesAllow) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, ChineseLineRules,
    ::testing::Values(
        // Plain ideographs break anywhere.
        WrapCase{"菜鳥調查員事件簿", 4, {"菜鳥調查", "員事件簿"}},
        // A full stop that would start a line pulls the character before it down.
        WrapCase{"我們到了。然後", 4, {"我們到", "了。然後"}},
        // So do the comma, the enumeration comma and the other closing marks.
        WrapCase{"一二三，四五", 3, {"一二", "三，四", "五"}},
        WrapCase{"甲乙丙、丁", 3, {"甲乙", "丙、丁"}},
        WrapCase{"你好嗎？我好", 3, {"你好", "嗎？我", "好"}},
        WrapCase{"真的嗎！是", 3, {"真的", "嗎！是"}},
        WrapCase{"條件一；二", 3, {"條件", "一；二"}},
        WrapCase{"他說：好", 2, {"他", "說：", "好"}},
        // Closing quotes and brackets stay with what they close, even two in a row.
        WrapCase{"他說「好」。對", 4, {"他說", "「好」。", "對"}},
        WrapCase{"書名『甲』乙", 4, {"書名", "『甲』乙"}},
        WrapCase{"（註）明白", 3, {"（註）", "明白"}},
        // An opening quote never ends a line: it moves down with what it opens.
        WrapCase{"他說「你好」", 3, {"他說", "「你", "好」"}},
        WrapCase{"看這（一）", 3, {"看這", "（一）"}},
        // Latin words break at spaces only; a word longer than a line is cut.
        WrapCase{"see the clue", 7, {"see the", "clue"}},
        WrapCase{"magnifier", 4, {"magn", "ifie", "r"}},
        // Mixed scripts: an English word beside Chinese breaks at the script change.
        WrapCase{"線索clue在這", 5, {"線索", "clue在", "這"}},
        // Newlines always break; an empty line stays a line.
        WrapCase{"一\n\n二", 10, {"一", "", "二"}},
        // A line of nothing but closing marks has no legal break: it is cut where it
        // overflows rather than running past the edge.
        WrapCase{"」」」」", 2, {"」」", "」」"}},
        // The two halves of a dash and of an ellipsis stay together, with the word before
        // them and what closes after them: no line starts with "—」，".
        WrapCase{"那一聲「吱——」，到底", 6, {"那一聲", "「吱——」，", "到底"}},
        WrapCase{"他說 ——好", 3, {"他說", "——好"}},
        WrapCase{"那一聲「吱——」，到底", 9, {"那一聲「吱——」，", "到底"}},
        WrapCase{"他說……好", 3, {"他", "說……", "好"}},
        WrapCase{"倒在地上……跟著", 5, {"倒在地", "上……跟著"}},
        // A paragraph does not end on one character and its punctuation when the line
        // above can give up one more character...
        WrapCase{"證物補件單，", 4, {"證物補", "件單，"}},
        WrapCase{"證物補件單。\n下一段", 4, {"證物補", "件單。", "下一段"}},
        // ...and keeps it when the line above would be left with one character, or the
        // last line would no longer fit.
        WrapCase{"甲乙，", 2, {"甲", "乙，"}},
        WrapCase{"一二三四單，", 2, {"一二", "三四", "單，"}},
        // Ideographs beyond the basic plane break like any other.
        WrapCase{"𠀀𠀁𠀂", 2, {"𠀀𠀁", "𠀂"}},
        // A last line of one character alone is left as it is.
        WrapCase{"一二三四五", 4, {"一二三四", "五"}}));

TEST(LineBreaker, WithoutWrapOnlyNewlinesBreak) {
    EXPECT_EQ(wrap("菜鳥調查員事件簿\n第二行", 3, false),
              (std::vector<std::string>{"菜鳥調查員事件簿", "第二行"}));
}

TEST(LineBreaker, TrailingSpacesTakeNoWidth) {
    const std::vector<BreakItem> items{{U'a', 1}, {U' ', 1}, {U' ', 1}, {U'b', 1}};
    const std::vector<LineSpan> lines = breakLines(items, 2, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 1);
    EXPECT_EQ(lines[1].begin, 3u);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(decodeUtf8("a\xff"
                         "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(decodeUtf8("\xe8\x8f"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(decodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
    EXPECT_EQ(encodeUtf8(decodeUtf8("菜鳥 ok")), "菜鳥 ok");
}

}  // namespace
}  // namespace engine
