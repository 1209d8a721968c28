/*
 * Builds and runs actions that call a named operation on a component. An action is made by make
 * from code or by FieldTraits::read from layout data; both find the operation in the component's
 * type and check the argument before they fill in the action, so invoke has only to see that the
 * target is still there. copy carries an action over to a clone.
 */
#include "engine/ui/BoundAction.h"

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// checkKeys accepts these keys only. Its message spells them out again, so a new key has to be
// added in both places.
constexpr std::array<std::string_view, 4> kKeys{"target", "component", "op", "arg"};

// A missing key is reported at the whole action, as there is no value to point at; a value that is
// empty or not a text is reported at itself.
bool readText(const Value* v, const Value& action, std::string_view key, std::string& out,
              FieldReadContext& ctx) {
    if (!v)
        return ctx.fail(action, "the action has no '" + std::string(key) + "'");
    if (v->kind != Value::Kind::String || v->text.empty())
        return ctx.fail(*v, "'" + std::string(key) + "' must be a text, found " + v->describe());
    out = v->text;
    return true;
}

// Refusing unknown keys turns a slip such as 'args' into an error; otherwise the action would be
// read as having no argument.
bool checkKeys(const Value& v, FieldReadContext& ctx) {
    for (const auto& [key, value] : v.entries) {
        bool known = false;
        for (std::string_view k : kKeys)
            known = known || k == key;
        if (!known)
            return ctx.fail(value, "unknown key '" + key +
                                       "' in an action (expected target, "
                                       "component, op, arg)");
    }
    return true;
}

}  // namespace

std::optional<BoundAction> BoundAction::make(Component& target, std::string_view op,
                                             const Value& argument, std::string& problem) {
    const ComponentType& type = target.type();
    const OpDecl* decl = type.findOp(op);
    if (!decl) {
        problem = "component '" + type.name + "' has no operation '" + std::string(op) + "'";
        return std::nullopt;
    }
    if (!decl->accepts(argument, problem))
        return std::nullopt;
    BoundAction action;
    action.target_ = Handle<Component>(&target);
    action.typeName_ = type.name;
    // The action keeps a plain pointer, so the type's operations must stay in place for as long as
    // the action is used.
    action.op_ = decl;
    action.argument_ = argument;
    return action;
}

bool BoundAction::invoke() const {
    Component* target = target_.get();
    // A default-made action has neither target nor operation and ends here too, described as ".?".
    if (!target || !op_) {
        Log::warning("action " + describe() + " skipped: its target is gone");
        return false;
    }
    op_->invoke(*target, argument_);
    return true;
}

// Uses the stored type name, not the target, so it still works once the target is gone.
std::string BoundAction::describe() const {
    return typeName_ + "." + (op_ ? op_->name : std::string("?"));
}

bool FieldTraits<BoundAction>::read(const Value& v, BoundAction& out, FieldReadContext& ctx) {
    if (v.kind != Value::Kind::Map)
        return ctx.fail(v, "expected " + std::string(kind()) + ", found " + v.describe());
    if (!checkKeys(v, ctx))
        return false;
    std::string typeName, opName;
    if (!readText(v.find("component"), v, "component", typeName, ctx) ||
        !readText(v.find("op"), v, "op", opName, ctx)) {
        return false;
    }
    const ComponentType* type = ComponentRegistry::find(typeName);
    // find cannot give null here, since readText has already refused a missing key.
    if (!type)
        return ctx.fail(*v.find("component"), "unknown component '" + typeName + "'");
    const OpDecl* op = type->findOp(opName);
    if (!op) {
        return ctx.fail(*v.find("op"),
                        "component '" + typeName + "' has no operation '" + opName + "'");
    }
    const Value* arg = v.find("arg");
    std::string problem;
    // A missing 'arg' is checked as an empty Value, so the operation itself decides whether it can
    // do without one.
    if (!op->accepts(arg ? *arg : Value{}, problem))
        return ctx.fail(arg ? *arg : v, problem);
    const Value* targetPath = v.find("target");
    if (!targetPath)
        return ctx.fail(v, "the action has no 'target'");
    Node* node = ctx.resolveNode(*targetPath);
    if (!node)
        return false;
    Component* component = node->findComponent(*type);
    if (!component) {
        return ctx.fail(*targetPath,
                        "node '" + node->path() + "' has no component '" + typeName + "'");
    }
    // `out` is written only after all checks have passed, so a failed read leaves it as it was.
    out.target_ = Handle<Component>(component);
    out.typeName_ = typeName;
    out.op_ = op;
    out.argument_ = arg ? *arg : Value{};
    return true;
}

void FieldTraits<BoundAction>::copy(const BoundAction& from, BoundAction& to, const CloneMap& map) {
    to = from;
    // The plain copy still points at the source's target, so the handle is replaced by what the
    // clone map gives for it; operation and argument carry over unchanged.
    to.target_ = Handle<Component>(map.remap(from.target_.get()));
}

}  // namespace engine
