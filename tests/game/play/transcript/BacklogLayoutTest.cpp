#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/transcript/BacklogLayout.h"

namespace game {
namespace {

// 560 pixels at size 56 hold ten squares; one is kept spare for the line rules.
TEST(BacklogLayout, CountsLinesByCharactersNotBytesWithASpareSquareAndParagraphs) {
    struct Case {
        std::string text;
        int lines;
    };
    const Case cases[] = {
        {"", 1},       {"一二三四五六七八九", 1}, {"一二三四五六七八九十", 2}, {"abcdefghi", 1},
        {"一\n二", 2}, {"一\n\n二", 3},           {std::string(30, 'x'), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BacklogLayout::lineCount(c.text, 560, 56), c.lines) << c.text;
    EXPECT_EQ(BacklogLayout::lineCount("一二", 10, 56), 2);  // narrower than one square
}

TEST(BacklogLayout, StacksRowsAndShowsOnlyWholeOnesInView) {
    const std::vector<std::string> texts{"一", "一二三四五六七八九十", "二"};
    const BacklogLayout layout = BacklogLayout::of(texts, 560, 56, 100, 50, 10);
    ASSERT_EQ(layout.rows.size(), 3u);
    EXPECT_EQ(layout.rows[0].top, 0);
    EXPECT_EQ(layout.rows[0].height, 150);
    EXPECT_EQ(layout.rows[1].top, 160);
    EXPECT_EQ(layout.rows[1].height, 250);
    EXPECT_EQ(layout.rows[2].top, 420);
    EXPECT_EQ(layout.total, 570);
    EXPECT_EQ(layout.maxScroll(300), 270);
    EXPECT_EQ(layout.maxScroll(600), 0);

    // At the bottom of a 300-pixel view only the last row is whole.
    EXPECT_FALSE(layout.shows(0, 270, 300));
    EXPECT_FALSE(layout.shows(1, 270, 300));
    EXPECT_TRUE(layout.shows(2, 270, 300));
    EXPECT_TRUE(layout.shows(0, 0, 300));
    EXPECT_FALSE(layout.shows(1, 0, 300));
    // A row taller than the view still shows from its top.
    EXPECT_TRUE(layout.shows(1, 160, 200));
    EXPECT_FALSE(layout.shows(3, 0, 300));
}

}  // namespace
}  // namespace game
