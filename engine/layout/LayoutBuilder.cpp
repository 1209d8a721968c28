/*
 * Builds a node tree from a layout spec in two passes. The first makes the nodes and components
 * under an inactive holder, noting each component with its spec and the top nodes of each scope.
 * The second reads the component fields, once every node a path may name exists. Problems are
 * collected rather than stopping the work, so one build reports them together, and a single one
 * makes the result null.
 */
#include "engine/layout/LayoutBuilder.h"

#include "engine/layout/NodePath.h"

namespace engine::detail {
namespace {

// A key missing from the spec leaves target at the value it already had.
template <class T>
void readRectValue(const NodeSpec& spec, const char* key, T& target, FieldReadContext& ctx) {
    for (const RectSetting& s : spec.rect) {
        if (s.key == key)
            FieldTraits<T>::read(*s.value, target, ctx);
    }
}

const Value* rectValue(const NodeSpec& spec, const char* key) {
    for (const RectSetting& s : spec.rect) {
        if (s.key == key)
            return s.value;
    }
    return nullptr;
}

}  // namespace

LayoutBuilder::LayoutBuilder(World& world, std::vector<std::string>& problems)
    : world_(world), problems_(problems) {
    // The callback captures this, so the builder must stay at one address while context_ is in
    // use.
    context_.resolveNode = [this](const Value& path) { return resolve(path); };
}

std::unique_ptr<Node> LayoutBuilder::build(const LayoutSpec& spec) {
    holder_ = std::make_unique<Node>(world_, "<layout>");
    holder_->setActive(false);
    // The holder stands in for the canvas, so a top node's `size` counts against it.
    holder_->rect().sizeDelta = world_.canvasSize();
    // There is one list per scope, used by index, so scope numbers in the spec must lie between 0
    // and scopeCount - 1.
    scopeTops_.assign(static_cast<std::size_t>(spec.scopeCount), {});
    for (const NodeSpec& top : spec.tops)
        makeNode(top, *holder_, true);
    readFields();
    for (std::string& e : context_.errors)
        problems_.push_back(std::move(e));
    context_.errors.clear();
    if (!problems_.empty())
        return nullptr;
    return std::move(holder_);
}

// The holder is not in the world and not active, so nothing made below it runs a hook.
void LayoutBuilder::makeNode(const NodeSpec& spec, Node& parent, bool isTop) {
    Node* node = parent.addChild(spec.name);
    if (!spec.active)
        node->setActive(false);
    if (spec.persistent) {
        if (isTop)
            node->setPersistentOnLoad(true);
        else
            problems_.push_back(spec.persistentWhere +
                                ": only a top node of the screen can be persistent");
    }
    applyRect(spec, *node);
    for (const ScopeTop& mark : spec.topOfScopes)
        scopeTops_[static_cast<std::size_t>(mark.scope)].push_back(NamedTop{mark.name, node});
    for (const ComponentSpec& c : spec.components) {
        std::unique_ptr<Component> made = c.type->create();
        made->setEnabled(c.enabled);
        // Made keeps a pointer into the spec, which must therefore stay alive and unmoved until
        // the fields are read.
        made_.push_back(Made{node->attachComponent(std::move(made)), &c});
    }
    for (const NodeSpec& child : spec.children)
        makeNode(child, *node, false);
}

// Anchors and pivot first: `size` depends on them.
void LayoutBuilder::applyRect(const NodeSpec& spec, Node& node) {
    RectTransform& r = node.rect();
    readRectValue(spec, "anchorMin", r.anchorMin, context_);
    readRectValue(spec, "anchorMax", r.anchorMax, context_);
    readRectValue(spec, "pivot", r.pivot, context_);
    readRectValue(spec, "sizeDelta", r.sizeDelta, context_);
    // Read after sizeDelta, so setSize acts last when a layout gives both.
    if (const Value* size = rectValue(spec, "size")) {
        Vec2 wanted;
        if (FieldTraits<Vec2>::read(*size, wanted, context_))
            node.setSize(wanted);
    }
    readRectValue(spec, "anchoredPosition", r.anchoredPosition, context_);
    readRectValue(spec, "positionZ", r.positionZ, context_);
    readRectValue(spec, "localRotation", r.localRotation, context_);
    readRectValue(spec, "localScale", r.localScale, context_);
}

void LayoutBuilder::readFields() {
    for (const Made& made : made_) {
        // resolve uses current_ and currentScope_ from inside a field's read, so both are set
        // before that call.
        current_ = made.component->node();
        for (const FieldSetting& f : made.spec->fields) {
            currentScope_ = f.scope;
            // A read that fails without a message of its own gets a general one. When a path is
            // not found, resolve has already raised the count, say from 0 to 1, and the general
            // message is left out.
            const std::size_t before = context_.errors.size();
            if (!f.decl->read(*made.component, *f.value, context_) &&
                context_.errors.size() == before) {
                context_.fail(*f.value, "bad value for " + made.spec->type->name + "." +
                                            f.decl->name + ": expected " + f.decl->kind);
            }
        }
        checkRequired(*made.spec);
    }
}

// A required reference must be named, and not as null, in the layout (or an override of it).
void LayoutBuilder::checkRequired(const ComponentSpec& spec) {
    for (const FieldDecl& decl : spec.type->fields) {
        if (!decl.required)
            continue;
        // Settings are matched by the address of the declaration and the last match wins, so a
        // later null cancels an earlier path.
        const FieldSetting* setting = nullptr;
        for (const FieldSetting& f : spec.fields) {
            if (f.decl == &decl)
                setting = &f;
        }
        if (setting && !setting->value->isNull())
            continue;
        // The message points at the null if one was written, otherwise at the component's own
        // position.
        const Value& at = setting ? *setting->value : *spec.where;
        context_.fail(at, spec.type->name + "." + decl.name +
                              " is required: give the path of what it refers to");
    }
}

// Each null returned here comes with an error placed at the path, which is what lets readFields
// avoid a second message for the same value.
Node* LayoutBuilder::resolve(const Value& path) {
    if (path.kind != Value::Kind::String) {
        context_.fail(path, "expected a node path, found " + path.describe());
        return nullptr;
    }
    std::string problem;
    Node* node =
        findByLayoutPath(path.text, *current_, scopeTops_[static_cast<std::size_t>(currentScope_)],
                         *holder_, problem);
    if (!node)
        context_.fail(path, problem);
    return node;
}

}  // namespace engine::detail
