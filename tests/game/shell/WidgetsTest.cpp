/*
 * Plays the hover slide, the native-size fitter and the option buttons inside a real World and
 * checks what they leave on nodes and images. The fixture builds a canvas; the tests hang their
 * nodes under it, move the pointer or call a widget, and let the harness run frames or seconds
 * before they look. Several checks sit between two waits to catch a tween halfway, so changing one
 * wait shifts what the later checks see.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/shell/DisableButton.h"
#include "game/shell/TweenButtonOnHover.h"
#include "game/shell/UseNativeSizeOnEnable.h"

namespace game {
namespace {

class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        // Picture sizes come from the game's real art.
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        canvas = world.createNode("Canvas");
        canvas->addComponent<engine::Canvas>();
        // Anchors at opposite corners with a zero sizeDelta stretch the canvas over its parent's
        // whole area.
        canvas->rect().anchorMin = {0, 0};
        canvas->rect().anchorMax = {1, 1};
        canvas->rect().sizeDelta = {0, 0};
    }

    engine::Node* imageNode(const std::string& name, engine::Vec2 size, engine::Node* parent) {
        engine::Node* n = world.createNode(name, parent);
        n->setSize(size);
        n->addComponent<engine::Image>();
        return n;
    }

    // The move is only queued, so a frame has to run before a widget can react to it; a call
    // therefore also uses up one frame of the test's time.
    void pointerAt(engine::Vec2 at) {
        world.input().queuePointer({engine::PointerEvent::Type::Move, at, 0});
        harness.frames(1);
    }

    engine::World world;
    // Built from world, so it must stay declared below it: members are set up in declaration order
    // and torn down in reverse.
    engine::Harness harness{world};
    engine::Node* canvas = nullptr;
};

TEST_F(WidgetsTest, HoverSlidesTheInnerElementAndBackWithoutDrifting) {
    engine::Node* button = imageNode("Button", {400, 200}, canvas);
    engine::Node* inner = world.createNode("Inner", button);
    inner->setAnchoredPosition({-100, 10});
    // Fields first, then the element appears, as a screen builds it.
    button->setActive(false);
    auto* hover = button->addComponent<TweenButtonOnHover>();
    hover->innerRect = inner;
    button->setActive(true);
    harness.frames(1);
    const engine::Vec2 inside = engine::Harness::centreOf(*button);

    // The slides run on unscaled time, also while the game is paused.
    world.setTimeScale(0);
    pointerAt(inside);
    harness.seconds(0.3f);
    // The slide adds 20 to x, from -100 to -80, and leaves y alone.
    EXPECT_FLOAT_EQ(inner->anchoredPosition().x, -80);
    EXPECT_FLOAT_EQ(inner->anchoredPosition().y, 10);

    // In and out again within 0.1 s: both slides run, the one going back ends last.
    pointerAt({5, 5});
    harness.seconds(0.3f);
    pointerAt(inside);
    harness.seconds(0.05f);
    pointerAt({5, 5});
    harness.seconds(0.1f);
    EXPECT_GT(inner->anchoredPosition().x, -100);
    harness.seconds(0.3f);
    EXPECT_FLOAT_EQ(inner->anchoredPosition().x, -100);
    // The rest position must still be -100. Had the second hover recorded a half-slid place as its
    // start, quick passes of the pointer would push the element further away.
    EXPECT_FLOAT_EQ(hover->originalPosition.x, -100);
}

TEST_F(WidgetsTest, ShownImagesTakeTheirPicturesOwnSizeAtTheEndOfTheFrame) {
    engine::Node* badge = imageNode("Badge", {10, 10}, canvas);
    badge->getComponent<engine::Image>()->setPicture("UI/badge_presentation");
    badge->addComponent<UseNativeSizeOnEnable>();
    badge->setActive(false);
    engine::Node* plain = world.createNode("Plain", canvas);
    plain->setSize({10, 10});
    plain->addComponent<UseNativeSizeOnEnable>();
    plain->setActive(false);
    harness.frames(1);

    badge->setActive(true);
    plain->setActive(true);
    // Showing the node resizes nothing yet; the picture's 360 by 120 arrives with the next frame.
    EXPECT_EQ(badge->size(), (engine::Vec2{10, 10}));
    harness.frames(1);
    EXPECT_EQ(badge->size(), (engine::Vec2{360, 120}));
    EXPECT_TRUE(engine::Log::contains("UseNativeSizeOnEnable: Using native image size on Badge"));
    EXPECT_TRUE(engine::Log::contains("UseNativeSizeOnEnable: No Image found on Plain"));
    // Without an Image there is no size to take, so the node keeps its own and a log line is the
    // only trace.
    EXPECT_EQ(plain->size(), (engine::Vec2{10, 10}));

    // Each showing sizes it again.
    badge->setSize({50, 50});
    badge->setActive(false);
    badge->setActive(true);
    harness.frames(1);
    EXPECT_EQ(badge->size(), (engine::Vec2{360, 120}));
}

TEST_F(WidgetsTest, TheChosenOptionFillsItsCircleAndTheOthersClearTheirs) {
    const auto option = [&](const std::string& name) {
        engine::Node* n = world.createNode(name, canvas);
        engine::Node* circle = imageNode(name + "Circle", {100, 100}, n);
        auto* sprite = n->addComponent<DisableButton>();
        sprite->selectCircle = circle->getComponent<engine::Image>();
        return sprite;
    };
    DisableButton* a = option("A");
    DisableButton* b = option("B");
    engine::Image* circleA = a->selectCircle.get();
    engine::Image* circleB = b->selectCircle.get();
    // A starts a quarter full and transparent, which lets the checks tell its alpha, back at 1 at
    // once, from its fill, which climbs over time.
    circleA->setFillAmount(0.25f);
    circleA->setAlpha(0);
    harness.frames(1);

    a->ClickedChangeButtonSprite("A");
    b->ClickedChangeButtonSprite("A");
    EXPECT_FLOAT_EQ(circleA->alpha(), 1);
    // B goes the other way round: its fill drops to 0 at once while its alpha fades.
    EXPECT_FLOAT_EQ(circleB->fillAmount(), 0);
    harness.seconds(0.1f);
    EXPECT_GT(circleA->fillAmount(), 0.25f);
    EXPECT_LT(circleA->fillAmount(), 1);
    harness.seconds(0.15f);
    EXPECT_FLOAT_EQ(circleA->fillAmount(), 1);
    // 0.25 s after the calls A is full but B is still fading; at 0.35 s B has gone.
    EXPECT_GT(circleB->alpha(), 0);
    harness.seconds(0.1f);
    EXPECT_FLOAT_EQ(circleB->alpha(), 0);

    // Chosen again while its fade-out still runs, B comes back at once and stays.
    a->ClickedChangeButtonSprite("B");
    b->ClickedChangeButtonSprite("B");
    harness.seconds(0.1f);
    a->ClickedChangeButtonSprite("A");
    b->ClickedChangeButtonSprite("A");
    a->ClickedChangeButtonSprite("B");
    b->ClickedChangeButtonSprite("B");
    // Long enough for the earlier fade-out to end: if it were still running, it would pull B's
    // alpha back to 0 here.
    harness.seconds(0.5f);
    EXPECT_FLOAT_EQ(circleB->alpha(), 1);
    EXPECT_FLOAT_EQ(circleB->fillAmount(), 1);
    EXPECT_FLOAT_EQ(circleA->alpha(), 0);
}

}  // namespace
}  // namespace game
