#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

class SafeArea : public UiFixture {};

// With a notch of 236 canvas pixels at the top and 36 at the bottom the interface is drawn at
// 2164 / 2436 of its size, centred in what is left, and taps follow it there.
TEST_F(SafeArea, TheInterfaceIsDrawnScaledIntoItAndTapsFollow) {
    Node* root = canvas("Canvas");
    root->rect().anchorMin = {0, 0};
    root->rect().anchorMax = {1, 1};
    Node* top = box(root, "Top", {0, 1168}, {1125, 100});  // along the canvas's top edge
    ASSERT_EQ(pointers().hitTest({562, 2430}), top);
    EXPECT_TRUE(world.setSafeArea({236, 36, 0, 0}));
    const float scale = 2164.0f / 2436.0f;
    const Vec2 centre = PointerSystem::centreOf(*top);
    EXPECT_NEAR(centre.x, 562.5f, 0.01f);
    EXPECT_NEAR(centre.y, 36 + 2164 / 2.0f + 1168 * scale, 0.05f);
    EXPECT_EQ(pointers().hitTest({562, 2430}), nullptr) << "under the notch";
    EXPECT_EQ(pointers().hitTest(centre), top);
    const Rect drawn = top->localToWorld().bounds(top->localRect());
    EXPECT_LE(drawn.y + drawn.height, 2436 - 236 + 0.05f);

    EXPECT_FALSE(world.setSafeArea({1300, 0, 0, 0})) << "no screen left";
    EXPECT_EQ(world.safeArea().top, 236);
    EXPECT_TRUE(world.setSafeArea({}));
    EXPECT_EQ(pointers().hitTest({562, 2430}), top);
}

}  // namespace
}  // namespace engine::test
