/*
 * Loads valid layouts and checks what the loader makes of them: field values, references between
 * nodes, rects, flags and bound operations. Most tests read the "full" screen from the data
 * folder, while the rest carry a short text of their own. The trees are inspected as the loader
 * returns them, without being handed to a world as a screen or stepped.
 */
#include "LayoutFixture.h"

namespace engine::testing {
namespace {

class LayoutFormat : public LayoutTest {};

TEST_F(LayoutFormat, ReadsEveryKindOfField) {
    auto holder = load("full");
    // Stops with the loader's problems as the message, because everything below reaches through
    // the holder.
    ASSERT_TRUE(holder) << allProblems();
    Node* canvas = holder->find("Canvas");
    Node* panel = holder->find("Canvas/Panel");
    Node* later = holder->find("Canvas/Panel/Later");
    const Probe& p = *canvas->getComponent<Probe>();
    EXPECT_EQ(p.count, 7);
    EXPECT_FLOAT_EQ(p.speed, 1.5f);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "調查員");
    EXPECT_EQ(p.offset, (Vec2{10, -20}));
    EXPECT_EQ(p.turn, (Vec3{0, 0, 90}));
    EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
    // A hex pair of 80 is 128, and channels are scaled by 255, which gives about 0.502 and not
    // exactly one half.
    EXPECT_FLOAT_EQ(p.tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(p.tint.a, 128 / 255.0f);
    EXPECT_EQ(p.mood, Mood::Gloomy);
    EXPECT_EQ(p.target.get(), later);
    EXPECT_EQ(p.partner.get(), panel->getComponent<Probe>());
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.words, (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(p.points, (std::vector<Vec2>{{0, 1}, {2.5f, 3}}));
    // The size is asserted first, because the lines below index into the list.
    ASSERT_EQ(p.targets.size(), 2u);
    EXPECT_EQ(p.targets[0].get(), panel);
    EXPECT_EQ(p.targets[1].get(), later);
    ASSERT_EQ(p.partners.size(), 2u);
    EXPECT_EQ(p.partners[1].get(), later->getComponent<Probe>());
    EXPECT_EQ(panel->getComponent<Probe>()->tint, (Color{0.5f, 0.25f, 1, 1}));
}

TEST_F(LayoutFormat, RelativePathsStartAtTheFieldsNode) {
    auto holder = load("full");
    ASSERT_TRUE(holder) << allProblems();
    Node* panel = holder->find("Canvas/Panel");
    Node* later = holder->find("Canvas/Panel/Later");
    // Panel refers to itself and to its child, Later to its parent, so a path resolved from the
    // screen's top or from the wrong node would give other results.
    EXPECT_EQ(panel->getComponent<Probe>()->target.get(), panel);
    EXPECT_EQ(panel->getComponent<Probe>()->partner.get(), later->getComponent<Probe>());
    EXPECT_EQ(later->getComponent<Probe>()->target.get(), panel);
    EXPECT_EQ(later->getComponent<Probe>()->partner.get(), panel->getComponent<Probe>());
}

TEST_F(LayoutFormat, SetsRectActiveAndEnabled) {
    auto holder = load("full");
    ASSERT_TRUE(holder) << allProblems();
    const Node* canvas = holder->find("Canvas");
    const Node* panel = holder->find("Canvas/Panel");
    const RectTransform& r = panel->rect();
    EXPECT_EQ(r.anchorMin, (Vec2{0.5f, 1}));
    EXPECT_EQ(r.pivot, (Vec2{0.5f, 1}));
    EXPECT_EQ(r.anchoredPosition, (Vec2{0, -300}));
    EXPECT_FLOAT_EQ(r.positionZ, 5);
    EXPECT_EQ(panel->size(), (Vec2{600, 180}));
    EXPECT_EQ(r.localRotation, (Vec3{0, 0, 45}));
    EXPECT_EQ(r.localScale, (Vec3{2, 2, 1}));
    // `size` becomes the sizeDelta that gives that size inside the canvas-sized parent.
    const Node* stretched = holder->find("Canvas/Stretched");
    // The anchors already span half of the parent's height, 2436 * 0.5 = 1218, so a node 100 high
    // needs a sizeDelta of 100 - 1218 = -1118.
    EXPECT_EQ(stretched->rect().sizeDelta, (Vec2{0, 100 - 2436 * 0.5f}));
    EXPECT_EQ(canvas->size(), world.canvasSize());
    // activeSelf reads the node's own flag, so the state of the nodes above it does not matter
    // here.
    EXPECT_FALSE(holder->find("Canvas/Template")->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    // Marker and Probe share the canvas node, which shows that `enabled` belongs to the single
    // component.
    EXPECT_FALSE(canvas->getComponent<Marker>()->enabled());
    EXPECT_TRUE(canvas->getComponent<Probe>()->enabled());
}

// Hooks must wait until the tree is put to use, so a freshly loaded Probe has neither written to
// the journal nor been created.
TEST_F(LayoutFormat, BuildingRunsNoHook) {
    auto holder = load("full");
    ASSERT_TRUE(holder) << allProblems();
    EXPECT_TRUE(Probe::journal().empty());
    EXPECT_FALSE(holder->find("Canvas")->getComponent<Probe>()->created());
}

TEST_F(LayoutFormat, QuotedScalarsStayTextAndPlainOnesAreTyped) {
    // Quotes keep "007", "true" and "1" as text. The plain +12 reads as 12 and -2e1 as -20; a
    // plain yes stays text and is no boolean, and ~ turns into an empty text in a list of words.
    auto holder = loadText(R"(nodes:
  - name: "007"
    components:
      - {type: Probe, label: "true", count: +12, speed: -2e1, words: [yes, "1", ~]}
)");
    ASSERT_TRUE(holder) << allProblems();
    const Probe& p = *probe(holder.get(), "007");
    EXPECT_EQ(p.label, "true");
    EXPECT_EQ(p.count, 12);
    EXPECT_FLOAT_EQ(p.speed, -20);
    EXPECT_EQ(p.words, (std::vector<std::string>{"yes", "1", ""}));
}

TEST_F(LayoutFormat, OperationsBoundInTheLayoutRunWithTheirArguments) {
    // Seen from Button, "../Target" goes up and down again while "Target" is looked up at the top;
    // both reach the same node. The operations cover no argument, an integer, a float, a bool and
    // a text.
    auto holder = loadText(R"(nodes:
  - name: Target
    components: [{type: Probe}]
  - name: Button
    components:
      - type: Clicker
        onClick:
          - {target: ../Target, component: Probe, op: Press}
          - {target: Target, component: Probe, op: Add, arg: 4}
          - {target: Target, component: Probe, op: Scale, arg: 2}
          - {target: Target, component: Probe, op: Toggle, arg: true}
          - {target: Target, component: Probe, op: Say, arg: 你好}
)");
    ASSERT_TRUE(holder) << allProblems();
    // The click works on a tree that was only loaded, so the bindings are complete once the loader
    // returns.
    holder->find("Button")->getComponent<Clicker>()->click();
    const Probe& p = *probe(holder.get(), "Target");
    EXPECT_EQ(p.pressed, 1);
    EXPECT_EQ(p.added, 4);
    EXPECT_FLOAT_EQ(p.scaled, 2);
    EXPECT_TRUE(p.switched);
    EXPECT_EQ(p.said, "你好");
}

TEST_F(LayoutFormat, AnEmptyLayoutIsAnEmptyScreen) {
    // A text with nothing but a comment is valid: the result is a holder without children, as
    // opposed to the null of a failed load.
    auto holder = loadText("# nothing here yet\n");
    ASSERT_TRUE(holder) << allProblems();
    EXPECT_EQ(holder->childCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
