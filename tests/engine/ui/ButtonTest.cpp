/*
 * Checks which actions a button runs when it is clicked or refused, and how such actions are read
 * from layout values, bound to a component's operation and invoked. Values built by text() and
 * action() carry fixed file positions, go through FieldTraits<BoundAction>::read or a Button
 * field, and end in an ActionTarget method that appends to g_calls. Lambda handlers append to the
 * same list, so comparing it with an expected vector checks both what ran and in which order. The
 * list is global, so the fixture empties it before each test, and some tests clear it again
 * between steps.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/BoundAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

// Shared by the component's operations and the lambdas, because neither is handed the fixture.
std::vector<std::string> g_calls;

// A component with operations for layout-bound actions to call.
class ActionTarget : public Component {
    ENGINE_COMPONENT(ActionTarget)
  public:
    // The path is taken at call time, so an entry tells which instance ran, even after a rename: a
    // clone renamed to "Copy" writes "UI/Copy/Self:in".
    void record(const std::string& what) { g_calls.push_back(node()->path() + ":" + what); }
    void count(int n) { g_calls.push_back(node()->path() + ":" + std::to_string(n)); }
};

const ComponentType& ActionTarget::Type() {
    // Layout actions find the component and its operations by these strings, not by the C++ names,
    // so the expected error messages depend on their spelling too. The static local builds the
    // description once, on first use.
    static const ComponentType type = describe<ActionTarget>("UiTestActionTarget")
                                          .op("Record", &ActionTarget::record)
                                          .op("Count", &ActionTarget::count);
    return type;
}
ENGINE_REGISTER_COMPONENT(ActionTarget);

// Gives a string value the source position that a parsed layout would have, since error messages
// start with the file and line of the value at fault.
Value text(const std::string& s, int line) {
    Value v = Value::ofString(s);
    v.file = "screens/test.yaml";
    v.line = line;
    return v;
}

Value action(const std::string& target, const std::string& component, const std::string& op,
             std::optional<Value> arg = std::nullopt) {
    Value v;
    v.kind = Value::Kind::Map;
    v.file = "screens/test.yaml";
    v.line = 10;
    v.entries = {
        {"target", text(target, 11)}, {"component", text(component, 12)}, {"op", text(op, 13)}};
    if (arg) {
        arg->file = "screens/test.yaml";
        arg->line = 14;
        v.entries.emplace_back("arg", *arg);
    }
    return v;
}

class ButtonActions : public UiFixture {
  protected:
    ButtonActions() {
        g_calls.clear();
        // Reports the failure against the path value itself, so a missing node is blamed on the
        // target's line, 11, and not on the map's line, 10.
        ctx.resolveNode = [this](const Value& path) -> Node* {
            Node* n = world.findByPath(path.text);
            if (!n)
                ctx.fail(path, "no node at '" + path.text + "'");
            return n;
        };
        ui = canvas("UI");
        target = ui->addChild("Target");
        target->addComponent<ActionTarget>();
    }

    // For actions that must be valid: a failed read marks the test as failed and prints the
    // collected errors, but still returns the unbound action.
    BoundAction read(const Value& v) {
        BoundAction out;
        EXPECT_TRUE(FieldTraits<BoundAction>::read(v, out, ctx))
            << testing::PrintToString(ctx.errors);
        return out;
    }

    FieldReadContext ctx;
    Node* ui = nullptr;
    Node* target = nullptr;
};

TEST_F(ButtonActions, ReplacingRunTimeActionsKeepsTheLayoutOnesAndThoseRunFirst) {
    auto* button = box(ui, "Button")->addComponent<Button>();
    Value onClick = text("", 9);
    // The value starts as a string only to get its file and line, then becomes a list, which is
    // the form the onClick field reads its actions from.
    onClick.kind = Value::Kind::List;
    onClick.items = {action("UI/Target", "UiTestActionTarget", "Record", text("layout", 14))};
    ASSERT_TRUE(Button::Type().findField("onClick")->read(*button, onClick, ctx));
    button->addClickAction([] { g_calls.push_back("first run-time"); });
    // Drops the first run-time action but leaves the layout action and the clicked subscriber
    // alone. The order within one click is layout actions, then run-time actions, then the event.
    button->replaceClickActions([] { g_calls.push_back("second run-time"); });
    button->clicked.subscribe([] { g_calls.push_back("clicked"); });

    tap(button->node());
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"UI/Target:layout", "second run-time", "clicked"}));

    g_calls.clear();
    // Only the run-time part is emptied: the layout action still runs and is still counted by
    // layoutActions().
    button->clearRunTimeActions();
    tap(button->node());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"UI/Target:layout", "clicked"}));
    EXPECT_EQ(button->layoutActions().size(), 1u);
}

TEST_F(ButtonActions, AnActionThatRebindsTheButtonTakesEffectOnTheNextClick) {
    auto* button = box(ui, "Button")->addComponent<Button>();
    // The handler replaces the very list it is being run from. The first click must finish with
    // the old handler alone, and the replacement must wait for the second, which gives "old",
    // "new" and not "old", "new", "new".
    button->addClickAction([button] {
        g_calls.push_back("old");
        button->replaceClickActions([] { g_calls.push_back("new"); });
    });
    button->click();
    button->click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"old", "new"}));
}

TEST_F(ButtonActions, NotInteractableButtonIgnoresClicks) {
    auto* button = box(ui, "Button")->addComponent<Button>();
    button->addClickAction([] { g_calls.push_back("ran"); });
    button->setInteractable(false);
    tap(button->node());
    EXPECT_TRUE(g_calls.empty());
}

// A tap on a button the player cannot press runs its refusal instead of its click: switched
// off itself or through a canvas group. A pressable button never refuses, and a button
// component that is switched off is no button and says nothing.
TEST_F(ButtonActions, ATapOnALockedButtonRunsItsRefusalInstead) {
    auto* button = box(ui, "Button")->addComponent<Button>();
    Value onRefused = text("", 9);
    onRefused.kind = Value::Kind::List;
    onRefused.items = {action("UI/Target", "UiTestActionTarget", "Record", text("refused", 14))};
    ASSERT_TRUE(Button::Type().findField("onRefused")->read(*button, onRefused, ctx));
    button->addClickAction([] { g_calls.push_back("clicked"); });
    button->refused.subscribe([] { g_calls.push_back("refused event"); });

    // While the button is pressable, neither the onRefused action nor the refused event may run.
    tap(button->node());
    EXPECT_EQ(g_calls, std::vector<std::string>{"clicked"});

    g_calls.clear();
    button->setInteractable(false);
    tap(button->node());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"UI/Target:refused", "refused event"}));

    g_calls.clear();
    button->setInteractable(true);
    // The button's own flag is on again here, so this refusal can come only from the group on its
    // parent node.
    auto* group = ui->addComponent<CanvasGroup>();
    group->setInteractable(false);
    tap(button->node());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"UI/Target:refused", "refused event"}));

    g_calls.clear();
    button->setEnabled(false);
    // Calls click() directly, so the silence comes from the button and not from a tap that landed
    // elsewhere.
    button->click();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ButtonActions, ArgumentIsPassedToTheOperation) {
    read(action("UI/Target", "UiTestActionTarget", "Count", Value::ofInt(7))).invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"UI/Target:7"}));
}

// One faulty action with the start of the error it must produce. The name labels a failing case in
// the output.
struct BadAction {
    const char* name;
    Value value;
    const char* message;
};

TEST_F(ButtonActions, BadActionsFailWithFileAndLine) {
    Value unknownKey = action("UI/Target", "UiTestActionTarget", "Record", text("x", 14));
    unknownKey.entries.emplace_back("when", text("later", 15));
    Value noOp = action("UI/Target", "UiTestActionTarget", "Record");
    // Index 2 is the "op" entry, because action() stores target, component and op in that order.
    // With no op value to point at, the error falls back to the map's line, 10.
    noOp.entries.erase(noOp.entries.begin() + 2);
    const std::vector<BadAction> cases = {
        {"bad op name", action("UI/Target", "UiTestActionTarget", "Recrod"),
         "screens/test.yaml:13: component 'UiTestActionTarget' has no operation 'Recrod'"},
        {"unknown component", action("UI/Target", "NoSuchThing", "Record"),
         "screens/test.yaml:12: unknown component 'NoSuchThing'"},
        {"missing argument", action("UI/Target", "UiTestActionTarget", "Count"),
         "screens/test.yaml:10: operation 'Count' takes an integer"},
        {"wrong argument", action("UI/Target", "UiTestActionTarget", "Count", text("7", 14)),
         "screens/test.yaml:14: operation 'Count' takes an integer"},
        {"target without the component",
         action("UI", "UiTestActionTarget", "Record", text("x", 14)),
         "screens/test.yaml:11: node 'UI' has no component 'UiTestActionTarget'"},
        {"no such node", action("UI/Nobody", "UiTestActionTarget", "Record", text("x", 14)),
         "screens/test.yaml:11: no node at 'UI/Nobody'"},
        {"unknown key", unknownKey, "screens/test.yaml:15: unknown key 'when'"},
        {"no op", noOp, "screens/test.yaml:10: the action has no 'op'"},
        {"not a mapping", text("GoToMain", 9), "screens/test.yaml:9: expected an action"},
    };
    for (const BadAction& c : cases) {
        // The context is shared by all cases and collects errors, so without this the check for
        // exactly one error would fail from the second case on.
        ctx.errors.clear();
        BoundAction out;
        EXPECT_FALSE(FieldTraits<BoundAction>::read(c.value, out, ctx)) << c.name;
        ASSERT_EQ(ctx.errors.size(), 1u) << c.name;
        // rfind with position 0 matches only at the start of the string, so this is a prefix test:
        // the real message may go on after the expected text.
        EXPECT_EQ(ctx.errors[0].rfind(c.message, 0), 0u) << c.name << ": " << ctx.errors[0];
        // A failed read must not leave a half-bound action behind.
        EXPECT_EQ(out.target(), nullptr) << c.name;
    }
}

TEST_F(ButtonActions, MakeChecksTheOperationAndItsArgument) {
    Component* t = target->getComponent<ActionTarget>();
    std::string problem;
    EXPECT_FALSE(BoundAction::make(*t, "Nope", Value{}, problem));
    EXPECT_EQ(problem, "component 'UiTestActionTarget' has no operation 'Nope'");
    // The string "3" is refused even though it looks like a number: arguments are matched by kind
    // and not converted.
    EXPECT_FALSE(BoundAction::make(*t, "Count", Value::ofString("3"), problem));
    auto made = BoundAction::make(*t, "Count", Value::ofInt(3), problem);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->invoke());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"UI/Target:3"}));
}

TEST_F(ButtonActions, ActionWhoseTargetIsGoneIsSkippedWithALogLine) {
    BoundAction bound = read(action("UI/Target", "UiTestActionTarget", "Record", text("x", 14)));
    target->destroy();
    // Lets the world go through a frame after destroy(), so the action is invoked once its target
    // is gone. It must then report false and write a log line instead of calling into the old
    // component.
    frame();
    EXPECT_FALSE(bound.invoke());
    EXPECT_TRUE(Log::contains("UiTestActionTarget.Record skipped"));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ButtonActions, ClonedButtonActsOnTheCloneInsideAndOnTheSameTargetOutside) {
    Node* templ = ui->addChild("Item");
    templ->addChild("Self")->addComponent<ActionTarget>();
    auto* button = box(templ, "Button")->addComponent<Button>();
    // The first target lies inside the template's tree and the second outside it. Cloning has to
    // redirect the first to the copy's own "Self" and leave the second pointing at the shared
    // node.
    button->addLayoutAction(
        read(action("UI/Item/Self", "UiTestActionTarget", "Record", text("in", 14))));
    button->addLayoutAction(
        read(action("UI/Target", "UiTestActionTarget", "Record", text("out", 14))));

    Node* copy = world.instantiate(*templ, ui);
    // Tells the copy from the template in the recorded paths: without the rename, "UI/Copy/Self"
    // would not appear.
    copy->setName("Copy");
    auto* copied = copy->find("Button")->getComponent<Button>();
    ASSERT_EQ(copied->layoutActions().size(), 2u);
    EXPECT_EQ(copied->layoutActions()[0].target(),
              copy->find("Self")->getComponent<ActionTarget>());
    EXPECT_EQ(copied->layoutActions()[1].target(), target->getComponent<ActionTarget>());
    copied->click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"UI/Copy/Self:in", "UI/Target:out"}));
}

}  // namespace
}  // namespace engine::test
