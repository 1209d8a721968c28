/*
 * Drives a drop-down with four options through taps and direct calls, and checks its value, its
 * caption, the notifications and the list it opens. The fixture records each valueChanged
 * notification in values, so a test can tell a silent change from an announced one. The option
 * nodes belong to the open list, so the tests look them up only after a tap has opened it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class Dropdowns : public UiFixture {
  protected:
    Dropdowns() {
        Node* n = box(canvas("UI"), "Chapter", {0, 300}, {400, 80});
        dropdown = n->addComponent<Dropdown>();
        dropdown->setOptions({"第一章", "第二章", "第三章", "第四章"});
        dropdown->valueChanged.subscribe([this](int v) { values.push_back(v); });
    }

    // Option nodes are numbered from zero, in step with value(): "Option 2" is the third option
    // and picks value 2.
    Node* option(int index) const {
        return dropdown->listNode()->find("Options/Option " + std::to_string(index));
    }

    Dropdown* dropdown = nullptr;
    std::vector<int> values;
};

TEST_F(Dropdowns, TapOpensTheListAndTapOnAnOptionPicksItAndCloses) {
    tap(dropdown->node());
    ASSERT_TRUE(dropdown->isOpen());
    Node* third = option(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->find("Label")->getComponent<Text>()->text(), "第三章");
    EXPECT_LT(PointerSystem::centreOf(*option(0)).y, PointerSystem::centreOf(*dropdown->node()).y)
        << "the list opens below the drop-down";

    tap(third);
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(values, std::vector<int>{2});
    // The list closes at once, but the check that its node is gone from the world waits for a
    // frame.
    frame();
    EXPECT_EQ(world.findByName("Chapter list", true), nullptr) << "the list is destroyed";
}

TEST_F(Dropdowns, TapOutsideClosesWithoutChangingAndTheListCoversWhatIsBelow) {
    int belowClicks = 0;
    Node* below = box(world.findByPath("UI"), "Below", {0, -600});
    below->addComponent<Button>()->addClickAction([&] { ++belowClicks; });
    tap(dropdown->node());
    // "Below" lies far from the options, yet the first tap only closes the list. The second tap
    // reaches the button.
    tap(below);
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_EQ(belowClicks, 0) << "the open list takes the tap";
    EXPECT_TRUE(values.empty());
    tap(below);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(Dropdowns, CaptionFollowsTheValueAndValuesAreClamped) {
    Node* caption = dropdown->node()->addChild("Label");
    auto* text = caption->addComponent<Text>();
    FieldReadContext ctx;
    // Returns the caption for any path, so the text given to the field below does not matter.
    ctx.resolveNode = [&](const Value&) { return caption; };
    ASSERT_TRUE(
        Dropdown::Type().findField("captionText")->read(*dropdown, Value::ofString("x"), ctx));
    dropdown->setValue(1);
    EXPECT_EQ(text->text(), "第二章");
    // Four options allow 0 to 3, so 99 becomes 3, and the notification carries the clamped value.
    dropdown->setValue(99);
    EXPECT_EQ(dropdown->value(), 3);
    dropdown->setValueWithoutNotify(0);
    EXPECT_EQ(text->text(), "第一章");
    EXPECT_EQ(values, (std::vector<int>{1, 3}));
}

TEST_F(Dropdowns, NearTheBottomTheListOpensUpwards) {
    // The node's centre ends up at 1218 - 1100 = 118, too close to the bottom edge at 0 for a list
    // of four options to fit below.
    dropdown->node()->setAnchoredPosition({0, -1100});
    tap(dropdown->node());
    ASSERT_TRUE(dropdown->isOpen());
    EXPECT_GT(PointerSystem::centreOf(*option(3)).y, PointerSystem::centreOf(*dropdown->node()).y);
    EXPECT_GE(PointerSystem::centreOf(*option(3)).y, 0);
}

}  // namespace
}  // namespace engine::test
