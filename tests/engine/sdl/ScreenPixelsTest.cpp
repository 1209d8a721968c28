/*
 * Builds small screens out of interface components, draws them and checks the colour of chosen
 * points. A test adds nodes to the fixture's world, then draw() steps that world by one frame,
 * builds a draw list from it and renders the list to an offscreen canvas, from which at() reads
 * pixels back. Box positions and at() both count from the canvas centre, so an expected colour can
 * be worked out from the extents of the boxes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A screen made of the interface components, described by the draw list builder and drawn
// by the software renderer at full size, as a screenshot is.
class ScreenPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        fonts_ = std::make_unique<FontLibrary>(findChineseFont(false), findChineseFont(true));
        std::string error;
        canvas_ = OffscreenCanvas::create(world_.canvasSize(), *fonts_, {}, error);
        ASSERT_TRUE(canvas_) << error;
    }
    void TearDown() override { Log::setStderrEnabled(true); }

    Node* canvasNode(const char* name, int sortingOrder) {
        Node* n = world_.createNode(name);
        n->addComponent<Canvas>()->setSortingOrder(sortingOrder);
        return n;
    }
    static Image* box(Node* parent, const char* name, Vec2 at, Vec2 size, Color color) {
        Node* n = parent->addChild(name);
        n->setAnchoredPosition(at);
        n->setSize(size);
        auto* image = n->addComponent<Image>();
        image->setColor(color);
        return image;
    }
    void draw() {
        world_.step(1.0f / 60);
        canvas_->render(DrawListBuilder().build(world_));
    }
    // Canvas centre is (562.5, 1218); positions below are from there.
    Color at(float x, float y) const { return canvas_->pixel({562.5f + x, 1218 + y}); }

    World world_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<OffscreenCanvas> canvas_;
};

// Alpha is not compared. The tolerance of 0.02 is about five steps of an 8-bit channel, which
// leaves room for rounding in blending.
void expectColor(const Color& actual, const Color& wanted, const char* where) {
    EXPECT_NEAR(actual.r, wanted.r, 0.02) << where;
    EXPECT_NEAR(actual.g, wanted.g, 0.02) << where;
    EXPECT_NEAR(actual.b, wanted.b, 0.02) << where;
}

// The popup's canvas is created first, so drawing in document order would put blue over red. Red
// covers x from -200 to 200 and blue from 0 to 400: x = 100 lies in both, x = 350 in blue alone.
TEST_F(ScreenPixels, SortingOrderBeatsDocumentOrder) {
    Node* top = canvasNode("Popup", 2);
    Node* below = canvasNode("Stage", 1);
    box(top, "Red", {0, 0}, {400, 400}, {1, 0, 0, 1});
    box(below, "Blue", {200, 0}, {400, 400}, {0, 0, 1, 1});
    draw();
    expectColor(at(100, 0), {1, 0, 0, 1}, "the higher sorting order is on top");
    expectColor(at(350, 0), {0, 0, 1, 1}, "the lower one shows beside it");
}

TEST_F(ScreenPixels, NestedGroupsMultiplyTheirAlpha) {
    Node* root = canvasNode("Canvas", 0);
    // The white ground makes the opacity of the black boxes readable: opacity a leaves 1 - a, so
    // 0.5 gives 0.5, and 0.5 * 0.5 = 0.25 gives 0.75.
    box(root, "White", {0, 0}, {1125, 2436}, {1, 1, 1, 1});
    Node* outer = root->addChild("Outer");
    outer->setSize({600, 600});
    outer->addComponent<CanvasGroup>()->setAlpha(0.5f);
    Node* inner = outer->addChild("Inner");
    inner->setSize({600, 600});
    inner->addComponent<CanvasGroup>()->setAlpha(0.5f);
    box(outer, "HalfBlack", {-150, 0}, {300, 600}, {0, 0, 0, 1});
    box(inner, "QuarterBlack", {150, 0}, {300, 600}, {0, 0, 0, 1});
    draw();
    expectColor(at(-150, 0), {0.5f, 0.5f, 0.5f, 1}, "one group: half");
    expectColor(at(150, 0), {0.75f, 0.75f, 0.75f, 1}, "two groups: a quarter");
}

TEST_F(ScreenPixels, RadialFillTextAndTheScrollViewsClip) {
    Node* root = canvasNode("Canvas", 0);
    Image* circle = box(root, "Selection", {0, 600}, {400, 400}, {1, 1, 0, 1});
    circle->setFillMethod(FillMethod::Radial360);
    circle->setFillAmount(0.5f);

    Node* label = root->addChild("Title");
    label->setAnchoredPosition({0, 0});
    label->setSize({800, 200});
    auto* text = label->addComponent<Text>();
    text->setText("菜鳥調查員");
    text->setFontSize(120);
    text->setColor({1, 1, 1, 1});
    text->setAlignment(TextAlign::MiddleCenter);

    Node* view = root->addChild("Viewport");
    view->setAnchoredPosition({0, -600});
    view->setSize({400, 300});
    Node* content = view->addChild("Content");
    Node* first = content->addChild("Page0");
    first->addComponent<Image>()->setColor({0, 1, 0, 1});
    Node* second = content->addChild("Page1");
    second->addComponent<Image>()->setColor({1, 0, 1, 1});
    view->addComponent<PagingScrollView>();
    draw();

    expectColor(at(100, 600), {1, 1, 0, 1}, "the first half of the turn, on the right");
    expectColor(at(-100, 600), {0, 0, 0, 1}, "the second half is not filled");
    // The scan stays inside the title's 800 x 200 box and takes 390 x 90 = 35100 samples, so 1000
    // lit ones are about 3% of them. The bound is loose because the exact count depends on the
    // font.
    int lit = 0;
    for (float y = -90; y < 90; y += 2) {
        for (float x = -390; x < 390; x += 2)
            lit += at(x, y).r > 0.5f ? 1 : 0;
    }
    EXPECT_GT(lit, 1000) << "the title's glyphs are drawn";
    expectColor(at(0, -600), {0, 1, 0, 1}, "the page in the viewport");
    // The viewport ends at x = 200, so this point is 100 beyond its right edge; a page as wide as
    // the viewport, placed next to the first, would cover it in magenta if it were not clipped.
    expectColor(at(300, -600), {0, 0, 0, 1}, "the next page lies outside the viewport: clipped");
}

}  // namespace
}  // namespace engine
