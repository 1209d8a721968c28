/*
 * Checks the flat list of commands that DrawListBuilder makes from a world: order, alpha, disabled
 * tint, clipping and geometry. Each test builds a small node tree, runs the builder over the whole
 * world and compares the result. Most turn the list into short strings with describe(), where
 * order and alpha can be read at once, while the tint and geometry tests look at the commands
 * themselves.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class Drawing : public UiFixture {
  protected:
    // The picture is named after the node, so a line such as "image Art/panel 1" leads straight
    // back to the node that was drawn. box() already supplies the Image.
    Node* picture(Node* parent, const std::string& name) {
        Node* n = box(parent, name);
        n->getComponent<Image>()->setPicture("Art/" + name);
        return n;
    }

    // One line per command: "image Art/x 0.5", "text hello 1", "push", "pop".
    std::vector<std::string> describe() const {
        std::vector<std::string> out;
        for (const DrawCommand& c : DrawListBuilder().build(world)) {
            switch (c.kind) {
                case DrawCommand::Kind::Image:
                    out.push_back("image " + c.image.picture + " " + alpha(c.image.color.a));
                    break;
                case DrawCommand::Kind::Text:
                    out.push_back("text " + c.text.text + " " + alpha(c.text.color.a));
                    break;
                case DrawCommand::Kind::ClipPush:
                    out.push_back("push");
                    break;
                case DrawCommand::Kind::ClipPop:
                    out.push_back("pop");
                    break;
            }
        }
        return out;
    }

    // Three significant digits hide the rounding noise of float products, so 0.8 * 0.5 prints as
    // "0.4" and can be compared as text.
    static std::string alpha(float a) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(a));
        return buf;
    }
};

TEST_F(Drawing, CanvasesBySortingOrderThenParentsBeforeChildrenInChildOrder) {
    // The canvas with the higher order is created first, so the expected list can only come from
    // sorting and not from creation order.
    Node* top = canvas("Top", 5);
    picture(top, "popup");
    Node* base = canvas("Base", 0);
    Node* panel = picture(base, "panel");
    picture(panel, "panelChild");
    picture(base, "second");
    Node* hidden = picture(base, "hidden");
    hidden->setActive(false);
    Node* nested = picture(panel, "nested");
    auto* own = nested->addComponent<Canvas>();
    // With its own sorting, "nested" leaves the place it has under "panel" and is drawn after the
    // canvas of order 5, taking its child along. The inactive node yields no command at all.
    own->setOverrideSorting(true);
    own->setSortingOrder(9);
    picture(nested, "nestedChild");

    EXPECT_EQ(describe(),
              (std::vector<std::string>{"image Art/panel 1", "image Art/panelChild 1",
                                        "image Art/second 1", "image Art/popup 1",
                                        "image Art/nested 1", "image Art/nestedChild 1"}));
}

TEST_F(Drawing, CanvasGroupAlphaMultipliesDownTheTree) {
    Node* ui = canvas("UI");
    Node* outer = picture(ui, "outer");
    // Group alphas multiply along the path, and the graphic's own alpha comes on top. Outer is 0.8
    // * 0.5 = 0.4, inner is 1 * 0.5 * 0.5 = 0.25, and the label is 0.5 * 0.5 * 0.5 = 0.125.
    outer->addComponent<CanvasGroup>()->setAlpha(0.5f);
    outer->getComponent<Image>()->setAlpha(0.8f);
    Node* inner = picture(outer, "inner");
    inner->addComponent<CanvasGroup>()->setAlpha(0.5f);
    Node* label = inner->addChild("label");
    auto* text = label->addComponent<Text>();
    text->setText("hello");
    text->setAlpha(0.5f);
    Node* free = picture(inner, "free");
    auto* freeGroup = free->addComponent<CanvasGroup>();
    // Cuts off both groups above, so the result is 0.9 and not 0.9 * 0.25.
    freeGroup->setIgnoreParentGroups(true);
    freeGroup->setAlpha(0.9f);
    Node* gone = picture(inner, "gone");
    // A graphic with zero alpha is left out of the list, so the expected lines have no entry for
    // it.
    gone->getComponent<Image>()->setAlpha(0);

    EXPECT_EQ(describe(), (std::vector<std::string>{"image Art/outer 0.4", "image Art/inner 0.25",
                                                    "text hello 0.125", "image Art/free 0.9"}));
}

// A widget the player cannot operate is drawn with its disabled tint, its label and icon with
// it; so is one under a canvas group that is not interactable. What comes after it, and a
// pressable widget, keep their colours.
TEST_F(Drawing, AWidgetThePlayerCannotOperateIsDrawnWithItsDisabledTint) {
    Node* ui = canvas("UI");
    Node* locked = picture(ui, "locked");
    locked->addComponent<Button>()->setInteractable(false);
    Node* label = locked->addChild("label");
    label->addComponent<Text>()->setText("locked");
    picture(locked, "icon");
    Node* live = picture(ui, "live");
    live->addComponent<Button>();
    Node* panel = picture(ui, "panel");
    // The panel has an Image but no Button, so it keeps its colour although its group is not
    // interactable. Only the button inside it is tinted.
    panel->addComponent<CanvasGroup>()->setInteractable(false);
    Node* inPanel = picture(panel, "inPanel");
    inPanel->addComponent<Button>();
    picture(ui, "after");
    const Color tint = locked->getComponent<Button>()->disabledTint();
    // Guards the comparison below: if the tint were plain white, tinted and untouched graphics
    // would look the same and the test would prove nothing.
    ASSERT_LT(tint.r, 1);
    ASSERT_LT(tint.a, 1);

    std::vector<std::pair<std::string, Color>> drawn;
    // Clip commands carry no colour and are skipped. Texts are listed by their content and images
    // by their picture.
    for (const DrawCommand& c : DrawListBuilder().build(world)) {
        if (c.kind == DrawCommand::Kind::Image)
            drawn.emplace_back(c.image.picture, c.image.color);
        else if (c.kind == DrawCommand::Kind::Text)
            drawn.emplace_back(c.text.text, c.text.color);
    }
    const Color white{1, 1, 1, 1};
    const std::vector<std::pair<std::string, Color>> wanted{
        {"Art/locked", tint}, {"locked", tint},      {"Art/icon", tint},  {"Art/live", white},
        {"Art/panel", white}, {"Art/inPanel", tint}, {"Art/after", white}};
    EXPECT_EQ(drawn, wanted);
}

TEST_F(Drawing, ScrollViewPagesAreClippedAlsoWhenANestedCanvasSortsAway) {
    Node* ui = canvas("UI");
    Node* view = picture(ui, "view");
    // The view's own image comes before the push, so only what lies under the view is clipped.
    view->addComponent<PagingScrollView>();
    Node* content = view->addChild("content");
    picture(content, "card");
    Node* lifted = picture(content, "lifted");
    auto* own = lifted->addComponent<Canvas>();
    // The lifted canvas is drawn after "after", when the first clip has already been popped. It
    // therefore needs its own push and pop, or its graphics could spill out of the view.
    own->setOverrideSorting(true);
    own->setSortingOrder(3);
    picture(ui, "after");

    EXPECT_EQ(describe(),
              (std::vector<std::string>{"image Art/view 1", "push", "image Art/card 1", "pop",
                                        "image Art/after 1", "push", "image Art/lifted 1", "pop"}));
    const DrawList list = DrawListBuilder().build(world);
    // Index 1 is the first push, right after the view's image.
    EXPECT_EQ(list[1].clip.rect, view->localRect());
}

TEST_F(Drawing, CommandsCarryTheNodesGeometryAndTheGraphicsSettings) {
    Node* n = box(canvas("UI"), "bar", {100, 50}, {300, 40});
    auto* image = n->getComponent<Image>();
    image->setFillMethod(FillMethod::Radial360);
    image->setFillAmount(0.25f);
    image->setFillClockwise(false);
    const DrawList list = DrawListBuilder().build(world);
    ASSERT_EQ(list.size(), 1u);
    const DrawImage& d = list[0].image;
    // The rectangle is in the node's own space with the origin in its middle: x = -300 / 2 and y =
    // -40 / 2. The position on the canvas is carried by toWorld alone.
    EXPECT_EQ(d.rect, (Rect{-150, -20, 300, 40}));
    const Vec2 centre = d.toWorld.apply({0, 0});
    // The box is placed relative to the middle of a 1125 by 2436 canvas, so its centre is at 562.5
    // + 100 = 662.5 and 1218 + 50 = 1268.
    EXPECT_FLOAT_EQ(centre.x, 1125 / 2.0f + 100);
    EXPECT_FLOAT_EQ(centre.y, 2436 / 2.0f + 50);
    EXPECT_EQ(d.fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(d.fillAmount, 0.25f);
    EXPECT_FALSE(d.fillClockwise);
    // An Image without a picture still yields a command, with an empty name.
    EXPECT_TRUE(d.picture.empty());
}

}  // namespace
}  // namespace engine::test
