/*
 * Checks text layout with glyph measurements from an installed Chinese font: best-fit sizing,
 * wrapping, centring and rich text runs. One font library is loaded for the whole suite and passed
 * to layoutText() with a DrawText that text() fills in and the test then adjusts. Expected
 * positions are derived from the library's advances and ascents, and y grows upwards, so the top
 * of a box is its y plus its height.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"

namespace engine {
namespace {

// Layout against the game's real font.
class TextLayoutWithFont : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        fonts_ = new FontLibrary(findChineseFont(false), findChineseFont(true));
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    // Without a font the test fails here, before its body runs, rather than being skipped.
    void SetUp() override { ASSERT_TRUE(fonts_->available()) << "Noto Sans CJK TC is needed"; }

    static DrawText text(const std::string& content, Rect box) {
        DrawText t;
        t.text = content;
        t.rect = box;
        t.fontSize = 60;
        return t;
    }

    static FontLibrary* fonts_;
};

FontLibrary* TextLayoutWithFont::fonts_ = nullptr;

TEST_F(TextLayoutWithFont, BestFitTakesTheLargestSizeThatFits) {
    DrawText t = text("菜鳥調查員在現場找到了第一個線索，接下來要去問問目擊者。", {0, 0, 600, 300});
    t.bestFit = true;
    t.minFontSize = 20;
    t.maxFontSize = 120;
    const TextLayout fitted = layoutText(t, *fonts_);
    EXPECT_TRUE(fitted.fits);
    EXPECT_GT(fitted.fontSize, 20);
    EXPECT_LT(fitted.fontSize, 120);
    EXPECT_LE(fitted.height, 300);
    DrawText larger = t;
    // With best fit off the given size is used as it stands, so this checks that the next whole
    // size overflows the same box.
    larger.bestFit = false;
    larger.fontSize = static_cast<float>(fitted.fontSize + 1);
    EXPECT_FALSE(layoutText(larger, *fonts_).fits) << "one size up no longer fits";

    DrawText tiny = t;
    tiny.rect = {0, 0, 50, 20};
    const TextLayout smallest = layoutText(tiny, *fonts_);
    EXPECT_EQ(smallest.fontSize, 20) << "nothing fits: the smallest size is used";
    EXPECT_FALSE(smallest.fits);
}

TEST_F(TextLayoutWithFont, WrapsIntoLinesAndCentresEachOne) {
    DrawText t = text("第一行的文字很長很長很長很長很長很長", {100, 0, 500, 1000});
    const TextLayout wrapped = layoutText(t, *fonts_);
    EXPECT_GT(wrapped.lineCount, 1u);
    t.wrap = false;
    EXPECT_EQ(layoutText(t, *fonts_).lineCount, 1u);

    DrawText centred = text("中文", {100, 0, 500, 1000});
    centred.align = TextAlign::MiddleCenter;
    const TextLayout c = layoutText(centred, *fonts_);
    ASSERT_EQ(c.glyphs.size(), 2u);
    const float advance = fonts_->advance(c.glyphs[1].key);
    // The box runs from x = 100 to 100 + 500 = 600. A pen position is where a glyph starts, so the
    // second glyph's advance is added to reach the end of the line.
    const float left = c.glyphs[0].pen.x - 100;
    const float right = 600 - (c.glyphs[1].pen.x + advance);
    EXPECT_NEAR(left, right, 1);
    // Vertically centred: the line's top is as far below the box's top as its bottom is above
    // the box's bottom.
    EXPECT_NEAR(1000 - (c.glyphs[0].pen.y + fonts_->ascent(60)),
                c.glyphs[0].pen.y + fonts_->ascent(60) - c.height, 1);
}

TEST_F(TextLayoutWithFont, RichRunsKeepTheirSizeAndColour) {
    DrawText t = text("小<size=90>大</size><color=#ff0000>紅</color>", {0, 0, 1000, 300});
    t.rich = true;
    const TextLayout l = layoutText(t, *fonts_);
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[0].key.size, 60);
    EXPECT_EQ(l.glyphs[1].key.size, 90);
    EXPECT_FALSE(l.glyphs[0].color);
    ASSERT_TRUE(l.glyphs[2].color);
    EXPECT_EQ(*l.glyphs[2].color, (Color{1, 0, 0, 1}));
    // One baseline for the line, under the tallest glyph.
    EXPECT_EQ(l.glyphs[0].pen.y, l.glyphs[1].pen.y);
    // The top of the box is at 300 and the baseline lies the ascent of the size 90 glyph below it,
    // so the size 60 glyphs sit lower than they would alone.
    EXPECT_NEAR(l.glyphs[0].pen.y, 300 - fonts_->ascent(90), 0.01);
}

}  // namespace
}  // namespace engine
