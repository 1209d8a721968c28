/*
 * Checks which node lies under a point and which pointer hooks and clicks follow from it. The
 * first tests ask hitTest() directly about canvas order, child order, flags, rotation, groups and
 * clipping. The later ones send taps, presses and releases and compare the journal that
 * PointerRecorder components write, or count button clicks. Boxes without a position all sit at
 * kCentre, so they overlap and the test decides which one must win.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

// Gives these tests their own suite name and a base for the parameterised fixture below.
class HitTest : public UiFixture {};

// Middle of the 1125 by 2436 canvas, at 562.5 and 1218.
const Vec2 kCentre{1125 / 2.0f, 2436 / 2.0f};

// The orders of two overlapping canvases and the name of the box that must be hit. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct SortingCase {
    const char* name;
    int firstOrder;
    int secondOrder;
    const char* onTop;
};

// Only the parameter interface is mixed in, because HitTest already brings the gtest base class
// and a second one would make it ambiguous.
class CanvasSorting : public HitTest, public ::testing::WithParamInterface<SortingCase> {};

TEST_P(CanvasSorting, HigherSortingOrderWinsAndTiesGoToTheLaterCanvas) {
    const SortingCase c = GetParam();
    // The creation order matters: "Second" comes later and so wins the tie at 0 and 0.
    box(canvas("First", c.firstOrder), "first");
    box(canvas("Second", c.secondOrder), "second");
    Node* hit = pointers().hitTest(kCentre);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.onTop);
}

INSTANTIATE_TEST_SUITE_P(Orders, CanvasSorting,
                         ::testing::Values(SortingCase{"tie", 0, 0, "second"},
                                           SortingCase{"firstHigher", 5, 0, "first"},
                                           SortingCase{"negativeBelow", -1, 3, "second"},
                                           SortingCase{"firstOneHigher", 2, 1, "first"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HitTest, LaterChildIsOnTopAndSiblingIndexChangesIt) {
    Node* ui = canvas("UI");
    Node* back = box(ui, "back");
    Node* front = box(ui, "front");
    EXPECT_EQ(pointers().hitTest(kCentre), front);
    // Index 0 puts "front" first among its siblings, which makes it the lowest and leaves "back"
    // on top.
    front->setSiblingIndex(0);
    EXPECT_EQ(pointers().hitTest(kCentre), back);
    // A child is drawn after its parent, so it is on top of it.
    Node* child = box(back, "child");
    EXPECT_EQ(pointers().hitTest(kCentre), child);
}

TEST_F(HitTest, NestedCanvasWithOverrideSortingRisesAboveLaterCanvases) {
    Node* low = canvas("Low", 0);
    Node* popup = box(low, "popup");
    box(canvas("High", 10), "cover");
    EXPECT_EQ(pointers().hitTest(kCentre)->name(), "cover");
    auto* own = popup->addComponent<Canvas>();
    // The order alone has no effect until override is switched on. After that 20 beats the 10 of
    // the covering canvas.
    own->setSortingOrder(20);
    EXPECT_EQ(pointers().hitTest(kCentre)->name(), "cover")
        << "without override it sorts with its parent";
    own->setOverrideSorting(true);
    EXPECT_EQ(pointers().hitTest(kCentre), popup);
}

TEST_F(HitTest, OnlyActiveNodesWithLiveTargetsInsideTheirRectAreHit) {
    Node* ui = canvas("UI");
    Node* below = box(ui, "below");
    Node* above = box(ui, "above");
    // A box is 200 by 100 by default, so its edges are 100 and 50 away from the centre: 99 and 49
    // are inside, 101 is outside.
    EXPECT_EQ(pointers().hitTest(kCentre + Vec2{99, 49}), above);
    EXPECT_EQ(pointers().hitTest(kCentre + Vec2{101, 0}), nullptr);
    above->setActive(false);
    EXPECT_EQ(pointers().hitTest(kCentre), below);
    above->setActive(true);
    above->getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(pointers().hitTest(kCentre), below);
    above->getComponent<Image>()->setRaycastTarget(true);
    // The raycast flag is set back first, so the miss is due to the disabled Image alone. It stays
    // disabled for the text checks that follow.
    above->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(pointers().hitTest(kCentre), below);
    // Texts only catch the pointer when asked to.
    Node* label = ui->addChild("label");
    label->setSize({200, 100});
    auto* text = label->addComponent<Text>();
    EXPECT_EQ(pointers().hitTest(kCentre), below);
    text->setRaycastTarget(true);
    EXPECT_EQ(pointers().hitTest(kCentre), label);
}

TEST_F(HitTest, RotatedAndScaledNodesAreHitInTheirOwnSpace) {
    Node* bar = box(canvas("UI"), "bar", {}, {400, 50});
    // Turned by 90 degrees, the 400 by 50 bar reaches 200 up and down but only 25 sideways. So 150
    // above the centre hits and 150 to the right misses.
    bar->setLocalRotation({0, 0, 90});
    EXPECT_EQ(pointers().hitTest(kCentre + Vec2{0, 150}), bar);
    EXPECT_EQ(pointers().hitTest(kCentre + Vec2{150, 0}), nullptr);
    // A zero scale squeezes the bar to a line and leaves a transform that cannot be inverted, so
    // no point can be mapped into the node's space.
    bar->setLocalScale({0, 1, 1});
    EXPECT_EQ(pointers().hitTest(kCentre), nullptr) << "a collapsed node has no area";
}

TEST_F(HitTest, GroupThatDoesNotBlockLetsTheTapThroughToTheButtonBelow) {
    Node* ui = canvas("UI");
    Node* buttonNode = box(ui, "button");
    auto* button = buttonNode->addComponent<Button>();
    int clicks = 0;
    button->addClickAction([&] { ++clicks; });
    Node* overlay = ui->addChild("overlay");
    // Covers the whole canvas and comes after the button, so it catches every tap until its group
    // stops blocking.
    Node* cover = box(overlay, "cover", {}, {1125, 2436});
    auto* group = overlay->addComponent<CanvasGroup>();

    tap(buttonNode);
    EXPECT_EQ(clicks, 0) << "the cover takes the tap while its group blocks";
    group->setBlocksRaycasts(false);
    EXPECT_EQ(pointers().hitTest(kCentre), buttonNode);
    tap(buttonNode);
    EXPECT_EQ(clicks, 1);
    // A group further down that ignores its parents blocks again.
    auto* own = cover->addComponent<CanvasGroup>();
    // The parent group still does not block. Ignoring it leaves only the cover's own group, which
    // blocks by default.
    own->setIgnoreParentGroups(true);
    EXPECT_EQ(pointers().hitTest(kCentre), cover);
}

TEST_F(HitTest, NonInteractableGroupDisablesTheButtonsInsideButStillCatchesTheTap) {
    Node* ui = canvas("UI");
    int belowClicks = 0;
    box(ui, "below")->addComponent<Button>()->addClickAction([&] { ++belowClicks; });
    Node* panel = ui->addChild("panel");
    Node* inner = box(panel, "inner");
    auto* button = inner->addComponent<Button>();
    int clicks = 0;
    button->addClickAction([&] { ++clicks; });
    auto* group = panel->addComponent<CanvasGroup>();
    group->setInteractable(false);

    EXPECT_FALSE(button->isInteractable());
    // Not interactable is not the same as not blocking: the panel still catches the tap, so it
    // does not fall through to the button below.
    EXPECT_EQ(pointers().hitTest(kCentre), inner);
    tap(inner);
    // Goes around the pointer, to show that the button itself refuses and not only the hit test.
    button->click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowClicks, 0);
    group->setInteractable(true);
    tap(inner);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, PagesOutsideTheScrollViewportAreNotHit) {
    Node* view = box(canvas("UI"), "view", {}, {400, 400});
    view->addComponent<PagingScrollView>();
    Node* content = view->addChild("content");
    box(content, "page0");
    Node* page1 = box(content, "page1");
    view->setActive(false);
    view->setActive(true);  // lays the pages out: page1 sits just right of the viewport
    const Vec2 page1Centre = PointerSystem::centreOf(*page1);
    // The viewport is 400 wide and so ends 200 right of the centre. This makes sure that page1
    // really is outside before the miss is checked.
    EXPECT_GT(page1Centre.x, kCentre.x + 200);
    EXPECT_EQ(pointers().hitTest(page1Centre), nullptr);
}

TEST_F(HitTest, HooksArriveInOrderAndAClickNeedsDownAndUpOnTheSameTarget) {
    std::vector<std::string> journal;
    Node* ui = canvas("UI");
    Node* a = box(ui, "a", {-300, 0});
    Node* b = box(ui, "b", {300, 0});
    a->addComponent<PointerRecorder>()->journal = &journal;
    b->addComponent<PointerRecorder>()->journal = &journal;
    // A label over the button: the hooks go to the nearest parent with handlers.
    Node* label = a->addChild("label");
    label->setSize({200, 100});
    label->addComponent<Text>()->setRaycastTarget(true);

    tap(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter", "a down", "a up", "a click"}));
    journal.clear();

    // The pointer still rests on "a" after the tap, so no second "a enter" is expected.
    press(PointerSystem::centreOf(*a));
    // The release happens over "b", but the press belongs to "a": "a" gets the end of the drag and
    // the up, "b" only gets the enter, and nobody gets a click.
    release(PointerSystem::centreOf(*b));
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a down", "a exit", "b enter", "a beginDrag",
                                                 "a endDrag", "a up"}));
}

TEST_F(HitTest, APressThatTravelsPastTheDragThresholdIsNoClick) {
    std::vector<std::string> journal;
    Node* wide = box(canvas("UI"), "wide", {}, {1000, 100});
    wide->addComponent<PointerRecorder>()->journal = &journal;
    // One unit past the threshold, the shortest whole step that surely turns the press into a
    // drag.
    const float far = PointerSystem::kDefaultDragThreshold + 1;
    press(kCentre);
    moveTo(kCentre + Vec2{far, 0});
    // The pointer is back where it was pressed, and there is still no click: once a drag has
    // begun, returning does not undo it.
    release(kCentre);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"wide enter", "wide down", "wide beginDrag",
                                                 "wide endDrag", "wide up"}));
    journal.clear();
    tap(kCentre + Vec2{far - 2, 0});
    EXPECT_EQ(journal.back(), "wide click") << "a short wobble still clicks";
}

TEST_F(HitTest, DownAndUpFramesApartGiveALongPressItsTiming) {
    std::vector<std::string> journal;
    Node* hidden = box(canvas("UI"), "hidden");
    // A fully transparent image still catches the pointer, although the draw list leaves it out.
    hidden->getComponent<Image>()->setAlpha(0);
    hidden->addComponent<PointerRecorder>()->journal = &journal;
    press(kCentre);
    frame();
    EXPECT_EQ(journal.back(), "hidden down");
    // Holding still for 120 frames adds nothing to the journal. The up and the click come only
    // with the release.
    frames(120);
    EXPECT_EQ(journal.back(), "hidden down");
    release(kCentre);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden enter", "hidden down", "hidden up",
                                                 "hidden click"}));
}

TEST_F(HitTest, HarnessTapByPathGoesToWhateverIsOnTopOfTheNode) {
    Node* ui = canvas("UI");
    int playClicks = 0, coverClicks = 0;
    box(ui, "Button_Play")->addComponent<Button>()->addClickAction([&] { ++playClicks; });
    Harness harness(world);
    EXPECT_TRUE(harness.tap("UI/Button_Play"));
    EXPECT_EQ(playClicks, 1);
    // The new canvas has the higher order, 1, and its box covers the same spot.
    box(canvas("Popup", 1), "Panel_CoinNotEnough")->addComponent<Button>()->addClickAction([&] {
        ++coverClicks;
    });
    // True even though another button got the click, so the result does not tell that the named
    // node received the tap. The click counters show who did.
    EXPECT_TRUE(harness.tap("UI/Button_Play"));
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(coverClicks, 1);
}

}  // namespace
}  // namespace engine::test
