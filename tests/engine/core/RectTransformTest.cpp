/*
 * Checks node layout: sizes and positions worked out from anchors, pivot and size delta, and the
 * conversion between local and world space through scale, rotation and a change of parent. The
 * tests never step the world, so a change to a node or its parent has to show in the very next
 * read.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

// Neighbouring floats near 2436 are about 0.00024 apart, so exact comparison would be too strict
// after a rotation.
constexpr float kEps = 1e-3f;

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

TEST(RectTransform, TopNodesLayOutInTheReferenceCanvasWithOriginBottomLeft) {
    World world;
    Node* full = world.createNode("Canvas");
    full->rect().anchorMin = {0, 0};
    full->rect().anchorMax = {1, 1};
    // With the anchors at opposite corners, a zero delta means exactly the parent's size.
    full->rect().sizeDelta = {0, 0};
    EXPECT_EQ(full->size(), (Vec2{1125, 2436}));
    expectNear(full->worldPosition(), {562.5f, 1218, 0});

    // Anchored to the top-left corner, pivot at its own top-left.
    Node* corner = full->addChild("corner");
    corner->rect().anchorMin = corner->rect().anchorMax = {0, 1};
    corner->rect().pivot = {0, 1};
    corner->rect().sizeDelta = {200, 100};
    corner->setAnchoredPosition({10, -20});
    // The canvas's top-left corner is (0, 2436), and the offset (10, -20) leads to (10, 2416). The
    // node's own size plays no part, as its pivot is that same corner.
    expectNear(corner->worldPosition(), {10, 2416, 0});
}

TEST(RectTransform, LocalAndWorldPositionsRoundTripThroughScaleAndRotation) {
    World world;
    Node* parent = world.createNode("parent");
    parent->setLocalScale({2, 2, 1});
    parent->setLocalRotation({0, 0, 90});
    Node* child = parent->addChild("child");
    child->setLocalPosition({10, 0, 0});
    const Vec3 w = child->worldPosition();
    // 10 units along the parent's x, doubled and turned a quarter: 20 units up.
    expectNear(w, {562.5f, 1218 + 20, 0});
    child->setWorldPosition({562.5f + 40, 1218, 0});
    // Undoing the quarter turn makes 40 to the right into 40 down, and the parent's scale of 2
    // halves that to 20.
    expectNear(child->localPosition(), {0, -20, 0});
}

TEST(RectTransform, HalfTurnAboutXFlipsVertically) {
    World world;
    Node* arrow = world.createNode("Arrow");
    arrow->setLocalRotation({180, 0, 0});
    const Affine m = arrow->localToParent();
    EXPECT_NEAR(m.d, -1, kEps);
    EXPECT_NEAR(m.a, 1, kEps);
}

TEST(RectTransform, SizeOfStretchedNodesFollowsTheParent) {
    World world;
    Node* parent = world.createNode("parent");
    parent->rect().sizeDelta = {1125, 322};
    Node* stretched = parent->addChild("fill");
    stretched->rect().anchorMin = {0, 0};
    stretched->rect().anchorMax = {1, 1};
    stretched->rect().sizeDelta = {-20, 0};
    // The delta is added to the parent's width: 1125 - 20 = 1105.
    EXPECT_EQ(stretched->size(), (Vec2{1105, 322}));
    parent->setSize({1125, 760});
    EXPECT_EQ(stretched->size(), (Vec2{1105, 760}));
    // Takes the final size wanted, not a delta, even on a stretched node.
    stretched->setSize({500, 500});
    EXPECT_EQ(stretched->size(), (Vec2{500, 500}));
}

TEST(RectTransform, ReparentingCanKeepTheWorldPosition) {
    World world;
    Node* a = world.createNode("a");
    a->setLocalPosition({100, 100, 0});
    Node* b = world.createNode("b");
    b->setLocalPosition({-50, 0, 0});
    const Vec3 before = b->worldPosition();
    // Passing true keeps the world position, so the local one has to change, here to (-150, -100).
    b->setParent(a, true);
    expectNear(b->worldPosition(), before);
    EXPECT_EQ(b->parent(), a);
    b->setParent(b);  // refused: a node cannot hold itself
    EXPECT_EQ(b->parent(), a);
}

}  // namespace
}  // namespace engine
