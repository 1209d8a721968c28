/*
 * Checks the two questions asked of an interface node: whether it can be seen, and whether it can
 * be operated. Each case holds a function that builds a small tree under a fresh canvas and
 * returns the node to look at, together with the expected answer. The answers are enumerations
 * that name the reason, and the plain yes-or-no functions have to agree with them. The trees
 * differ in activity, group alpha, position, scale and switches, mostly one thing at a time, so a
 * failing case points to one rule.
 */
#include "engine/ui/Visibility.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

// The distance from the canvas's centre to its side edge, 562.5. The edge cases are placed from
// it.
constexpr float kHalfCanvasWidth = 1125 / 2.0f;
// Sets the width of the boxes as well as the positions in the edge cases, so the two stay in step.
constexpr float kHalfBoxWidth = 100;

// Returns the group so that a case can go on to change one more setting in the same expression.
CanvasGroup* group(Node* node, float alpha) {
    auto* g = node->addComponent<CanvasGroup>();
    g->setAlpha(alpha);
    return g;
}

// Builds the case under the screen's canvas; returns the node to look at.
using Build = std::function<Node*(Node* canvas)>;

class Visibility : public UiFixture {
  protected:
    // Makes the canvas anew for each test and hands it to the case as its root.
    Node* build(const Build& how) { return how(canvas("UI")); }
};

// An image 200 x 100 at `position` from its parent's centre.
Node* at(Node* parent, Vec2 position) {
    Node* n = parent->addChild("target");
    n->setAnchoredPosition(position);
    n->setSize({2 * kHalfBoxWidth, 100});
    n->addComponent<Image>();
    return n;
}

struct SightCase {
    // Used as the GoogleTest parameter name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    Build build;
    Sight expected;
};

class SightOfANode : public Visibility, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightOfANode, FollowsActivityAlphaTransformAndPlace) {
    Node* target = build(GetParam().build);
    // On failure the reason is printed in words, which tells more than the enumeration's number.
    EXPECT_EQ(sightOf(*target), GetParam().expected) << describe(sightOf(*target), *target);
    EXPECT_EQ(isVisible(*target), GetParam().expected == Sight::Seen);
}

// The cases go from activity through alpha to place and scale. The last one has neither an image
// nor a size set and still counts as seen, so an empty holder is not reported as flattened.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightOfANode,
    ::testing::Values(
        SightCase{"PlainImage", [](Node* c) { return at(c, {}); }, Sight::Seen},
        SightCase{"UnderAnInactiveParent",
                  [](Node* c) {
                      Node* holder = c->addChild("holder");
                      Node* n = at(holder, {});
                      // Only the holder is switched off. The target's own flag stays on, so the
                      // answer has to come from its parent.
                      holder->setActive(false);
                      return n;
                  },
                  Sight::Inactive},
        // Nested groups multiply: 0.5 x 0.015 is below the threshold though neither is 0.
        SightCase{"NestedGroupsMultiply",
                  [](Node* c) {
                      group(c, 0.5f);
                      Node* inner = c->addChild("inner");
                      group(inner, 0.015f);
                      return at(inner, {});
                  },
                  Sight::Transparent},
        SightCase{"HalfThroughTwoGroups",
                  [](Node* c) {
                      // 0.5 x 0.5 leaves 0.25, which is faint but well above the threshold.
                      group(c, 0.5f);
                      Node* inner = c->addChild("inner");
                      group(inner, 0.5f);
                      return at(inner, {});
                  },
                  Sight::Seen},
        SightCase{"OwnColourTransparent",
                  [](Node* c) {
                      Node* n = at(c, {});
                      // No group is involved here; the image's own alpha is enough to hide the
                      // node.
                      n->getComponent<Image>()->setAlpha(0);
                      return n;
                  },
                  Sight::Transparent},
        SightCase{"OwnColourTimesGroup",
                  [](Node* c) {
                      // The image's alpha multiplies with the group's: 0.015 x 0.5 is 0.0075, the
                      // same product as in the nested case.
                      group(c, 0.015f);
                      Node* n = at(c, {});
                      n->getComponent<Image>()->setAlpha(0.5f);
                      return n;
                  },
                  Sight::Transparent},
        SightCase{"GroupIgnoringParentsStartsAfresh",
                  [](Node* c) {
                      // The outer alpha of 0 would wipe out any product, so being seen proves that
                      // the count restarts at the inner group.
                      group(c, 0);
                      Node* inner = c->addChild("inner");
                      group(inner, 1)->setIgnoreParentGroups(true);
                      return at(inner, {});
                  },
                  Sight::Seen},
        SightCase{"DisabledGroupCountsForNothing",
                  [](Node* c) {
                      // Were it enabled, this alpha of 0 would make the target transparent.
                      group(c, 0)->setEnabled(false);
                      return at(c, {});
                  },
                  Sight::Seen},
        SightCase{"PartlyOnTheRightEdge",
                  [](Node* c) {
                      // The centre is at 661.5 and the left edge at 561.5, so a strip 1 wide is
                      // still inside the edge at 562.5.
                      return at(c, {kHalfCanvasWidth + kHalfBoxWidth - 1, 0});
                  },
                  Sight::Seen},
        SightCase{"SlidToTheRightEdge",
                  [](Node* c) {
                      // One unit further, the left edge lies exactly on 562.5. Touching the edge
                      // without overlapping counts as off the canvas.
                      return at(c, {kHalfCanvasWidth + kHalfBoxWidth, 0});
                  },
                  Sight::OffCanvas},
        SightCase{"BelowTheCanvas",
                  [](Node* c) {
                      // The same rule on the vertical axis.
                      return at(c, {0, -2000});
                  },
                  Sight::OffCanvas},
        SightCase{"ParentMovedOff",
                  [](Node* c) {
                      // The target sits at its parent's centre, so only the parent's shift moves
                      // it: it spans 1700 to 1900, far past 562.5.
                      Node* page = c->addChild("page");
                      page->setAnchoredPosition({1800, 0});
                      return at(page, {});
                  },
                  Sight::OffCanvas},
        SightCase{"ScaledToNothing",
                  [](Node* c) {
                      // The node's centre stays in the middle of the canvas, so the reason given
                      // is the scale and not the place.
                      Node* n = at(c, {});
                      n->setLocalScale({0, 0, 1});
                      return n;
                  },
                  Sight::Flattened},
        SightCase{"HolderOfNoSizeOnTheCanvas", [](Node* c) { return c->addChild("holder"); },
                  Sight::Seen}),
    [](const auto& param) { return std::string(param.param.name); });

// The counterpart of SightCase for operating a node; its name follows the same rules.
struct ReachCase {
    const char* name;
    Build build;
    Reach expected;
};

class ReachOfANode : public Visibility, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachOfANode, FollowsTheWidgetsSwitchAndEveryGroupAbove) {
    Node* target = build(GetParam().build);
    EXPECT_EQ(reachOf(*target), GetParam().expected) << describe(reachOf(*target));
    // Operable is the one answer that counts as interactable; the others each name a reason why
    // not.
    EXPECT_EQ(isInteractable(*target), GetParam().expected == Reach::Operable);
    // Null for a node without a widget, as in the PlainImage case. Where there is one, its own
    // answer must match the one worked out from outside.
    if (const auto* widget = target->getComponent<Selectable>()) {
        EXPECT_EQ(widget->isInteractable(), isInteractable(*target));
    }
}

// The widget goes on the same node as the image, so the returned node is the one to ask about.
Node* button(Node* parent) {
    Node* n = at(parent, {});
    n->addComponent<Button>();
    return n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReachOfANode,
    ::testing::Values(ReachCase{"Button", [](Node* c) { return button(c); }, Reach::Operable},
                      ReachCase{"Toggle",
                                [](Node* c) {
                                    Node* n = at(c, {});
                                    n->addComponent<Toggle>();
                                    return n;
                                },
                                Reach::Operable},
                      ReachCase{"TextFieldSwitchedOff",
                                [](Node* c) {
                                    Node* n = at(c, {});
                                    // The widget's own switch is off and no group is involved,
                                    // which is told apart from being blocked by a group.
                                    n->addComponent<TextInput>()->setInteractable(false);
                                    return n;
                                },
                                Reach::SwitchedOff},
                      ReachCase{"PlainImage", [](Node* c) { return at(c, {}); }, Reach::NoWidget},
                      ReachCase{"GroupTwoLevelsUp",
                                [](Node* c) {
                                    // The inner group is left interactable, so the refusal must
                                    // come from the one above it: a nearer group does not overrule
                                    // a farther one.
                                    group(c, 1)->setInteractable(false);
                                    Node* inner = c->addChild("inner");
                                    group(inner, 1);
                                    return button(inner);
                                },
                                Reach::BlockedByGroup},
                      ReachCase{"GroupIgnoringParents",
                                [](Node* c) {
                                    // The same tree as the case before, except that the inner
                                    // group ignores its parents, which cuts off the block from
                                    // above.
                                    group(c, 1)->setInteractable(false);
                                    Node* inner = c->addChild("inner");
                                    group(inner, 1)->setIgnoreParentGroups(true);
                                    return button(inner);
                                },
                                Reach::Operable},
                      ReachCase{"InactiveButton",
                                [](Node* c) {
                                    Node* n = button(c);
                                    // The button's own switch is still on, so inactivity is
                                    // reported as a reason of its own.
                                    n->setActive(false);
                                    return n;
                                },
                                Reach::Inactive}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::test
