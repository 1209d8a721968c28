/*
 * Checks toggles alone and in an exclusive group: who is on after taps, quiet changes and
 * switching nodes off and on, and what is reported. Each helper-made toggle writes its name and
 * new state to the shared `changes`, so a test can read the order of events across toggles. The
 * group sits on the canvas node and is handed to each of them explicitly.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::test {
namespace {

class Toggles : public UiFixture {
  protected:
    Toggles() {
        ui = canvas("UI");
        group = ui->addComponent<ToggleGroup>();
    }

    Toggle* toggle(const std::string& name, Vec2 at, bool on = false) {
        Node* n = box(ui, name, at);
        auto* t = n->addComponent<Toggle>();
        // The state is set before the toggle joins, so the group meets one that is already on.
        // Subscribing comes last, so nothing that joining changes is recorded.
        t->setIsOnWithoutNotify(on);
        t->setGroup(group);
        t->valueChanged.subscribe(
            [this, name](bool value) { changes.push_back(name + (value ? " on" : " off")); });
        return t;
    }

    Node* ui = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<std::string> changes;
};

TEST_F(Toggles, ExclusiveGroupReportsTheToggleTurnedOffAndTheOneTurnedOn) {
    Toggle* a = toggle("a", {0, 300}, true);
    Toggle* b = toggle("b", {0, 0});
    Toggle* c = toggle("c", {0, -300});

    tap(b->node());
    // The toggle that gives way reports before the one that was tapped.
    EXPECT_EQ(changes, (std::vector<std::string>{"a off", "b on"}));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->activeToggle(), b);

    changes.clear();
    tap(b->node());
    EXPECT_TRUE(changes.empty()) << "without allowSwitchOff the chosen one stays on";
    EXPECT_TRUE(b->isOn());

    group->setAllowSwitchOff(true);
    tap(b->node());
    EXPECT_EQ(changes, (std::vector<std::string>{"b off"}));
    EXPECT_FALSE(group->anyTogglesOn());
    // Switching the chosen one off does not make the group choose another.
    EXPECT_FALSE(c->isOn());
}

TEST_F(Toggles, GraphicShowsTheStateAndQuietChangesTellNobody) {
    Toggle* a = toggle("a", {0, 300}, true);
    Toggle* b = toggle("b", {0, 0});
    Node* mark = b->node()->addChild("Checkmark");
    FieldReadContext ctx;
    // The resolver returns the mark whatever it is asked for, so the text of the value does not
    // matter here.
    ctx.resolveNode = [&](const Value&) { return mark; };
    ASSERT_TRUE(Toggle::Type().findField("graphic")->read(*b, Value::ofString("b/Checkmark"), ctx));
    // The graphic was attached after the toggle became active; going off and on makes the toggle
    // show its state on it.
    b->node()->setActive(false);
    b->node()->setActive(true);
    EXPECT_FALSE(mark->activeSelf());

    // The quiet change still goes through the group: `a` is turned off as well, and neither of
    // them reports it.
    b->setIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(a->isOn()) << "the group still keeps one on";
    EXPECT_TRUE(changes.empty());
}

TEST_F(Toggles, ToggleJoiningWhileOnGivesWayToTheOneAlreadyOn) {
    Toggle* a = toggle("a", {0, 300}, true);
    // Both are set on before they join. `a` joined first, so `b` is turned off on joining.
    Toggle* b = toggle("b", {0, 0}, true);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    // A toggle that is switched off leaves the group and comes back under the same rule.
    a->node()->setActive(false);
    // With `a` out of the group, `b` can be on. When `a` returns, it is the one joining and so
    // gives way.
    b->setIsOn(true);
    a->node()->setActive(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
}

TEST_F(Toggles, ToggleWithoutGroupFlipsAndIgnoresTapsWhenNotInteractable) {
    auto* t = box(ui, "solo")->addComponent<Toggle>();
    int raised = 0;
    t->valueChanged.subscribe([&](bool) { ++raised; });
    tap(t->node());
    tap(t->node());
    // One report for each flip, on and then off again.
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(t->isOn());
    t->setInteractable(false);
    tap(t->node());
    EXPECT_FALSE(t->isOn());
}

}  // namespace
}  // namespace engine::test
