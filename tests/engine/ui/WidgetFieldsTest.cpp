/*
 * Checks that widget fields can be set from loosely typed values by type and field name, and that
 * sizes and offsets derived from them come out right. Values carry a file and a line, which turn
 * up in the error text when one is refused. Errors gather in one read context per test, so a test
 * can make several bad writes and then count them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectOffsets.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class WidgetFields : public UiFixture {
  protected:
    // Sets a field the way the layout loader does: by type and field name from the registry.
    bool set(Component& c, const std::string& field, const Value& v) {
        // Looked up by name instead of taken from the component, so a type missing from the
        // registry fails here.
        const ComponentType* type = ComponentRegistry::find(c.type().name);
        EXPECT_NE(type, nullptr) << c.type().name;
        // EXPECT_NE does not leave the function, so the null cases are still handled and end in
        // false.
        const FieldDecl* decl = type ? type->findField(field) : nullptr;
        EXPECT_NE(decl, nullptr) << field;
        return decl && decl->read(c, v, ctx);
    }

    // Stamps a copy with a made-up source position, which the expected error text below repeats as
    // "screens/x.yaml:7:".
    static Value at(Value v) {
        v.file = "screens/x.yaml";
        v.line = 7;
        return v;
    }

    FieldReadContext ctx;
};

TEST_F(WidgetFields, EnumerationsAreWrittenByNameOrNumber) {
    auto* image = box(canvas("UI"), "Fill")->getComponent<Image>();
    auto* text = image->node()->addComponent<Text>();
    EXPECT_TRUE(set(*image, "fillMethod", at(Value::ofString("Radial360"))));
    EXPECT_EQ(image->fillMethod(), FillMethod::Radial360);
    // Numbers count from 0 in the order the error text lists the names, so 1 is Vertical.
    EXPECT_TRUE(set(*image, "fillMethod", at(Value::ofInt(1))));
    EXPECT_EQ(image->fillMethod(), FillMethod::Vertical);
    EXPECT_TRUE(set(*text, "alignment", at(Value::ofString("MiddleCenter"))));
    EXPECT_EQ(text->alignment(), TextAlign::MiddleCenter);

    EXPECT_FALSE(set(*image, "fillMethod", at(Value::ofString("Diagonal"))));
    // There are five names, numbered 0 to 4, so 5 is the first number out of range.
    EXPECT_FALSE(set(*image, "fillMethod", at(Value::ofInt(5))));
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_EQ(ctx.errors[0],
              "screens/x.yaml:7: expected one of Horizontal, Vertical, Radial90, Radial180, "
              "Radial360, found 'Diagonal'");
    EXPECT_EQ(image->fillMethod(), FillMethod::Vertical) << "a refused value changes nothing";
}

TEST_F(WidgetFields, ListsAndColoursReadIntoTheWidgets) {
    Node* n = box(canvas("UI"), "Status");
    auto* dropdown = n->addComponent<Dropdown>();
    Value options = at(Value{});
    options.kind = Value::Kind::List;
    options.items = {at(Value::ofString("成功")), at(Value::ofString("失敗"))};
    EXPECT_TRUE(set(*dropdown, "options", options));
    EXPECT_EQ(dropdown->options(), (std::vector<std::string>{"成功", "失敗"}));
    auto* image = n->getComponent<Image>();
    EXPECT_TRUE(set(*image, "color", at(Value::ofString("#ff000080"))));
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(image->alpha(), 128 / 255.0, 1e-6);
}

// Sizes come from the picture files of the content folder (UI/icon_star is 120 x 120).
TEST_F(WidgetFields, NativeSizeComesFromThePictureFileOrStaysWithOneLogLine) {
    auto* image = box(canvas("UI"), "Card", {}, {10, 10})->getComponent<Image>();
    image->setPicture("UI/icon_star");
    image->setNativeSize();
    EXPECT_EQ(image->node()->size(), (Vec2{120, 120}));

    // No size is known for this picture, so the node keeps 120 x 120 from the one before. The
    // second call must not log the same line again.
    image->setPicture("Evidence/nowhere_native");
    image->setNativeSize();
    image->setNativeSize();
    EXPECT_EQ(image->node()->size(), (Vec2{120, 120}));
    EXPECT_EQ(Log::count("no size known for picture 'Evidence/nowhere_native'"), 1u);
}

TEST_F(WidgetFields, OffsetMinMovesTheLowerLeftCornerAndKeepsTheUpperRight) {
    Node* parent = canvas("UI")->addChild("Panel");
    parent->setSize({1000, 400});
    Node* label = parent->addChild("Text");
    RectTransform& r = label->rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    // The anchors span the parent, so the size is the parent's plus this: 1000 - 212 = 788 wide.
    // The centred pivot splits the 212 evenly, leaving 106 on each side.
    r.sizeDelta = {-212, 0};
    r.anchoredPosition = {0, 0};
    EXPECT_EQ(offsetMin(*label), (Vec2{106, 0}));
    EXPECT_EQ(offsetMax(*label), (Vec2{-106, 0}));

    // Only the left and bottom edges move, so the size shrinks to 501 x 263 and the position has
    // to shift with it.
    setOffsetMin(*label, {393, 137});
    EXPECT_EQ(offsetMin(*label), (Vec2{393, 137}));
    EXPECT_EQ(offsetMax(*label), (Vec2{-106, 0}));
    const Rect rect = label->localRect();
    EXPECT_FLOAT_EQ(rect.width, 1000 - 393 - 106);
    EXPECT_FLOAT_EQ(rect.height, 400 - 137);

    // The reverse: the right edge goes to 10 inside the parent and the top to 20 below it, while
    // the lower left corner stays.
    setOffsetMax(*label, {-10, -20});
    EXPECT_EQ(offsetMin(*label), (Vec2{393, 137}));
    EXPECT_EQ(offsetMax(*label), (Vec2{-10, -20}));
}

}  // namespace
}  // namespace engine::test
