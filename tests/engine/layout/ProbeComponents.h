/*
 * Turns layout data into component state that tests can inspect. Each component's Type() ties
 * names used in layouts to C++ members; Probe also logs its hooks, and its operations leave
 * visible results. Clicker holds ProbeActions, which FieldTraits reads and checks while a layout
 * loads, so that a later click only has to look the component up and invoke the operation. The
 * FieldTraits specialisation must stay ahead of Clicker's Type(), the first code that needs it.
 */
#pragma once

// Small component types for the layout tests, the layout fuzz target and the load benchmark:
// between them their fields cover every kind of field a layout can set, and their operations
// every kind of argument. Defined inline so each program that includes this gets one copy.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Node.h"

namespace engine::testing {

enum class Mood { Calm, Cheerful, Gloomy };

// Records each hook it receives, with its node's path, into one journal.
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
  public:
    // One list serves all Probes in the program, whatever World they live in. It grows until a
    // caller empties it through the returned reference.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> lines;
        return lines;
    }

    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 offset;
    Vec3 turn;
    Color tint;
    Mood mood = Mood::Calm;
    Handle<Node> target;
    Handle<Probe> partner;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::vector<Vec2> points;
    std::vector<Handle<Node>> targets;
    std::vector<Handle<Probe>> partners;

    // Results of the operations below. They are not declared as fields in Type(), so a layout
    // cannot set them and a change can be traced to a call.
    int pressed = 0;
    int added = 0;
    float scaled = 0;
    bool switched = false;
    std::string said;
    void press() { ++pressed; }
    // Adds up over calls, so running an action twice shows; scale, toggle and say keep just the
    // last value.
    void add(int n) { added += n; }
    void scale(float f) { scaled = f; }
    void toggle(bool on) { switched = on; }
    void say(const std::string& text) { said = text; }

  protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    // The path is taken when the hook runs, so a line tells where the node stood at that moment,
    // as in "Canvas/Before:create".
    void note(const char* hook) { journal().push_back(node()->path() + ":" + hook); }
};

// Has to be inline, as it is defined in a header outside the class. The strings are the names
// layouts use, and operations differ from their methods in case: "Press" calls press().
inline const ComponentType& Probe::Type() {
    static const ComponentType type = describe<Probe>("Probe")
                                          .field("count", &Probe::count)
                                          .field("speed", &Probe::speed)
                                          .field("flag", &Probe::flag)
                                          .field("label", &Probe::label)
                                          .field("offset", &Probe::offset)
                                          .field("turn", &Probe::turn)
                                          .field("tint", &Probe::tint)
                                          .field("mood", &Probe::mood)
                                          .field("target", &Probe::target)
                                          .field("partner", &Probe::partner)
                                          .field("numbers", &Probe::numbers)
                                          .field("words", &Probe::words)
                                          .field("points", &Probe::points)
                                          .field("targets", &Probe::targets)
                                          .field("partners", &Probe::partners)
                                          .op("Press", &Probe::press)
                                          .op("Add", &Probe::add)
                                          .op("Scale", &Probe::scale)
                                          .op("Toggle", &Probe::toggle)
                                          .op("Say", &Probe::say);
    return type;
}
ENGINE_REGISTER_COMPONENT(Probe);

// A component with no fields, to stand beside a Probe on a node.
class Marker : public Component {
    ENGINE_COMPONENT(Marker)
};

inline const ComponentType& Marker::Type() {
    static const ComponentType type = describe<Marker>("Marker");
    return type;
}
ENGINE_REGISTER_COMPONENT(Marker);

// A layout-bound action, written {target: path, component: Type, op: Name, arg: value}, the
// way a button's click actions are: the operation is checked against the component type's
// declaration while the layout loads.
struct ProbeAction {
    Handle<Node> node;
    // Neither pointer is owned. Both refer to the type's shared description, so copies of an
    // action can hold the same ones.
    const ComponentType* type = nullptr;
    const OpDecl* op = nullptr;
    Value arg;

    // Does nothing when the node is unset or gone, or when it no longer has the component. The
    // type and operation need no check of their own, because read() sets them together with the
    // node.
    void run() const {
        if (Component* c = node ? node->findComponent(*type) : nullptr)
            op->invoke(*c, arg);
    }
};

}  // namespace engine::testing

namespace engine {

template <>
struct FieldTraits<testing::ProbeAction> {
    static std::string_view kind() { return "an action {target, component, op, arg}"; }

    // Checks from the outside in: the shape of the map, the node, the component type, its presence
    // on that node, the operation and finally the argument. The result is assigned only after all
    // checks pass, so a failed read leaves it as it was.
    static bool read(const Value& v, testing::ProbeAction& out, FieldReadContext& ctx) {
        if (v.kind != Value::Kind::Map)
            return ctx.fail(v, "expected an action {target, component, op, arg}");
        const Value* path = v.find("target");
        const Value* component = v.find("component");
        const Value* op = v.find("op");
        // Component and op must be texts, since their text is looked up below. The target is only
        // required to be present; resolveNode() judges its content.
        if (!path || !component || !op || component->kind != Value::Kind::String ||
            op->kind != Value::Kind::String) {
            return ctx.fail(v, "an action needs target, component and op");
        }
        Node* node = ctx.resolveNode(*path);
        if (!node)
            return false;
        // A type that does not exist and a type the node lacks are told apart, so a misspelt name
        // gets its own message.
        const ComponentType* type = ComponentRegistry::find(component->text);
        if (!type)
            return ctx.fail(*component, "unknown component '" + component->text + "'");
        if (!node->findComponent(*type))
            return ctx.fail(*component, "node '" + path->text + "' has no " + type->name);
        const OpDecl* decl = type->findOp(op->text);
        if (!decl)
            return ctx.fail(*op, type->name + " has no operation '" + op->text + "'");
        const Value* arg = v.find("arg");
        // Stands in for a missing arg, so that the operation's own check decides whether it can do
        // without one.
        const Value none;
        std::string problem;
        // The problem is placed at the argument if one was written, and otherwise at the
        // operation's name.
        if (!decl->accepts(arg ? *arg : none, problem))
            return ctx.fail(arg ? *arg : *op, problem);
        out = testing::ProbeAction{Handle<Node>(node), type, decl, arg ? *arg : none};
        return true;
    }

    // Copies everything and then replaces the node through the map. Without the second step, a
    // button in a copied subtree would still act on the node it was copied from.
    static void copy(const testing::ProbeAction& from, testing::ProbeAction& to,
                     const CloneMap& map) {
        to = from;
        to.node = Handle<Node>(map.remap(from.node.get()));
    }
};

}  // namespace engine

namespace engine::testing {

// Runs its layout-bound actions when clicked.
class Clicker : public Component {
    ENGINE_COMPONENT(Clicker)
  public:
    std::vector<ProbeAction> onClick;
    // Actions run in the order the layout lists them, so a later one sees the effects of those
    // before it.
    void click() const {
        for (const ProbeAction& a : onClick)
            a.run();
    }
};

inline const ComponentType& Clicker::Type() {
    static const ComponentType type =
        describe<Clicker>("Clicker").field("onClick", &Clicker::onClick);
    return type;
}
ENGINE_REGISTER_COMPONENT(Clicker);

}  // namespace engine::testing
