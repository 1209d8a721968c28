/*
 * Keeps a tree of nodes in which children_ owns downwards and parent_ points back up without
 * owning. Top nodes hang under hidden containers, which parent() conceals but walks over parent_
 * do see. The effective active state is cached in each node and pushed down by propagateActive,
 * while sizes and transforms are worked out from rect_ and the parent chain at each call. Hooks
 * can run in the middle of activation or destruction and change the tree, so those passes hold
 * handles and test them before going on.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() = default;

Node* Node::parent() const {
    return parent_ && !parent_->isContainer_ ? parent_ : nullptr;
}

Node* Node::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// A linear search. 0 means either the first child or a node without a holder.
std::size_t Node::siblingIndex() const {
    if (!parent_)
        return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    return 0;
}

void Node::setSiblingIndex(std::size_t index) {
    if (!parent_)
        return;
    Node* holder = parent_;
    const std::size_t current = siblingIndex();
    auto self = std::move(holder->children_[current]);
    holder->children_.erase(holder->children_.begin() + static_cast<std::ptrdiff_t>(current));
    // The index counts places after the removal. In A, B, C, moving A to 1 gives B, A, C; moving
    // it to 3 is clamped to 2 and gives B, C, A.
    index = std::min(index, holder->children_.size());
    holder->children_.insert(holder->children_.begin() + static_cast<std::ptrdiff_t>(index),
                             std::move(self));
}

void Node::setAsLastSibling() {
    if (parent_)
        setSiblingIndex(parent_->children_.size());
}

// Strict: a node is not its own descendant.
bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == ancestor)
            return true;
    }
    return false;
}

// The node must have a holder. The returned pointer is the only owner, so dropping it deletes the
// subtree. Active flags are left as they were; setParent refreshes them after adopt.
std::unique_ptr<Node> Node::release() {
    Node* holder = parent_;
    const std::size_t index = siblingIndex();
    auto self = std::move(holder->children_[index]);
    holder->children_.erase(holder->children_.begin() + static_cast<std::ptrdiff_t>(index));
    parent_ = nullptr;
    return self;
}

void Node::adopt(std::unique_ptr<Node> child, std::size_t index) {
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void Node::setParent(Node* newParent, bool keepWorldPosition) {
    // A cycle would cut the subtree off from its owner and make every walk up parent_ endless.
    if (newParent == this || (newParent && newParent->isDescendantOf(this))) {
        Log::error("cannot move node '" + name_ + "' under itself");
        return;
    }
    Node* holder = newParent ? newParent : world_->screen_.get();
    if (holder == parent_)
        return;
    // Read before release, because the result depends on the old chain of parents. Only the
    // position is kept: rotation, scale and stretched size follow the new parent.
    const Vec3 worldPos = worldPosition();
    auto self = release();
    holder->adopt(std::move(self), holder->children_.size());
    if (keepWorldPosition)
        setWorldPosition(worldPos);
    // Last, so that hooks run with the node already in its new place.
    refreshActiveFromParent();
}

Node* Node::addChild(std::string name) {
    return world_->createNode(std::move(name), this);
}

// An empty path gives this node, and empty or "." parts are skipped. ".." follows parent_ into the
// container, so "../Other" from a top node reaches its neighbour. Among children of the same name
// the first is taken, with no return to try the others.
Node* Node::find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // npos + 1 wraps to 0, so without this test the last part would be looked up again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            current = current->parent_;
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : current->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<Node*>(current);
}

std::string Node::path() const {
    std::string out = name_;
    for (const Node* n = parent(); n; n = n->parent())
        out = n->name_ + "/" + out;
    return out;
}

bool Node::persistent() const {
    const Node* top = this;
    while (top->parent_ && !top->parent_->isContainer_)
        top = top->parent_;
    return top->parent_ == world_->persistent_.get();
}

void Node::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Under an inactive parent only this flag changes; the hooks wait until the parent becomes
    // active.
    activeSelf_ = active;
    refreshActiveFromParent();
}

void Node::refreshActiveFromParent() {
    // A node without a holder counts as inactive, and a top node depends on its container's flag.
    const bool parentActive = parent_ && parent_->activeInHierarchy_;
    const bool shouldBe = parentActive && activeSelf_;
    if (shouldBe != activeInHierarchy_)
        propagateActive(shouldBe);
}

// Activation runs create/enable hooks node by node in document order; deactivation runs the
// disable hooks the same way. Hooks may change the tree, so each step re-checks its node.
void Node::propagateActive(bool active) {
    // Set before the hooks run, so a component added by a hook during activation is activated by
    // attachComponent although it is missing from the list below.
    activeInHierarchy_ = active;
    Handle<Node> self(this);
    std::vector<Handle<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_)
        comps.emplace_back(c.get());
    for (auto& c : comps) {
        // A hook that switches the node back has already run a whole pass of its own, so this one
        // stops. The self test comes before the member read, since the node may be gone.
        if (!c || !self || activeInHierarchy_ != active)
            break;
        if (active) {
            c->activate();
        } else {
            c->deactivate();
        }
    }
    if (!self || activeInHierarchy_ != active)
        return;
    std::vector<Handle<Node>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_)
        kids.emplace_back(c.get());
    for (auto& kid : kids) {
        if (!self || activeInHierarchy_ != active)
            return;
        // A child moved elsewhere by a hook got its state from setParent.
        if (!kid || kid->parent_ != this)
            continue;
        // A child switched off itself stays off, and one already in the right state is skipped so
        // its hooks do not run twice.
        const bool kidShould = active && kid->activeSelf_;
        if (kid->activeInHierarchy_ != kidShould)
            kid->propagateActive(kidShould);
    }
}

void Node::destroy() {
    // Repeated calls queue the node once; containers cannot be removed this way.
    if (destroyRequested_ || isContainer_)
        return;
    destroyRequested_ = true;
    world_->queueDestroy(this);
}

void Node::runDestroyHooks() {
    // The disable hooks of the whole subtree run before its first destroy hook. Destroy hooks then
    // go from parent to children.
    if (activeInHierarchy_)
        propagateActive(false);
    Handle<Node> self(this);
    // The size is read again at each step because a hook may add components.
    for (std::size_t i = 0; self && i < components_.size(); ++i)
        components_[i]->runDestroy();
    for (std::size_t i = 0; self && i < children_.size(); ++i)
        children_[i]->runDestroyHooks();
}

Component* Node::attachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    // Stored before activation, so the hook already finds the component on its node. On an
    // inactive node activation waits for propagateActive.
    components_.push_back(std::move(component));
    if (activeInHierarchy_)
        raw->activate();
    return raw;
}

void Node::detachComponent(Component* component) {
    std::erase_if(components_, [component](const auto& c) { return c.get() == component; });
}

Component* Node::findComponent(const ComponentType& type) const {
    for (const auto& c : components_) {
        // Compares the identity of the type object, whereas getComponent also accepts derived
        // classes.
        if (&c->type() == &type)
            return c.get();
    }
    return nullptr;
}

// --- rect transform -------------------------------------------------------------------

Vec2 Node::parentSize() const {
    if (!parent_ || parent_->isContainer_)
        return world_->canvasSize();
    return parent_->size();
}

Vec2 Node::size() const {
    // The share is 0 when the anchors coincide. With anchors 0 and 1 in a parent 800 wide, a
    // sizeDelta of -20 gives 780.
    const Vec2 share = rect_.anchorMax - rect_.anchorMin;
    return parentSize() * share + rect_.sizeDelta;
}

void Node::setSize(Vec2 wanted) {
    const Vec2 share = rect_.anchorMax - rect_.anchorMin;
    // The reverse of size() for the parent's present size; a stretched node still changes when the
    // parent does.
    rect_.sizeDelta = wanted - parentSize() * share;
}

Rect Node::localRect() const {
    const Vec2 s = size();
    return Rect{-rect_.pivot.x * s.x, -rect_.pivot.y * s.y, s.x, s.y};
}

namespace {

// The point of the parent's rectangle (in the parent's space) that anchoredPosition counts
// from: the pivot-weighted point between the two anchors.
Vec2 anchorReference(const RectTransform& r, Vec2 parentSize, Vec2 parentPivot) {
    // For a parent 200 wide with pivot 0.5 the left edge is -100. Anchors 0 and 1 with a node
    // pivot of 0.25 then put the reference at -50.
    const Vec2 lowerLeft{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    const Vec2 anchor = r.anchorMin + (r.anchorMax - r.anchorMin) * r.pivot;
    return lowerLeft + parentSize * anchor;
}

}  // namespace

Vec3 Node::localPosition() const {
    const Vec2 parentPivot = parent_ ? parent_->rect_.pivot : Vec2{0.5f, 0.5f};
    const Vec2 ref = anchorReference(rect_, parentSize(), parentPivot);
    const Vec2 p = ref + rect_.anchoredPosition;
    return {p.x, p.y, rect_.positionZ};
}

void Node::setLocalPosition(Vec3 position) {
    const Vec2 parentPivot = parent_ ? parent_->rect_.pivot : Vec2{0.5f, 0.5f};
    const Vec2 ref = anchorReference(rect_, parentSize(), parentPivot);
    // Undoes localPosition with the present anchors and pivot, so set those first: changing them
    // later moves the node.
    rect_.anchoredPosition = position.xy() - ref;
    rect_.positionZ = position.z;
}

Affine Node::localToParent() const {
    const Vec3 r = rect_.localRotation;
    const float cx = std::cos(degToRad(r.x)), sx = std::sin(degToRad(r.x));
    const float cy = std::cos(degToRad(r.y)), sy = std::sin(degToRad(r.y));
    const float cz = std::cos(degToRad(r.z)), sz = std::sin(degToRad(r.z));
    // Rotation Ry * Rx * Rz; only its upper-left 2x2 reaches the screen.
    const float m00 = cy * cz + sy * sx * sz;
    const float m01 = -cy * sz + sy * sx * cz;
    const float m10 = cx * sz;
    const float m11 = cx * cz;
    const Vec3 s = rect_.localScale;
    const Vec3 p = localPosition();
    // Scale comes before rotation, so each column takes one factor and scale z has no effect. A
    // turn of 60 degrees about y alone halves the width.
    return Affine{m00 * s.x, m10 * s.x, m01 * s.y, m11 * s.y, p.x, p.y};
}

Affine Node::localToWorld() const {
    // The container ends the recursion with the screen's own map, in place of its rect.
    if (isContainer_)
        return world_->screenToCanvas();
    const Affine local = localToParent();
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Node::worldPosition() const {
    // The pivot is the origin of local space. Z is a plain sum up the parents, untouched by their
    // rotation or scale.
    const Vec2 p = localToWorld().apply({0, 0});
    float z = rect_.positionZ;
    for (const Node* n = parent(); n; n = n->parent())
        z += n->rect_.positionZ;
    return {p.x, p.y, z};
}

void Node::setWorldPosition(Vec3 position) {
    const Affine parentToWorld = parent_ ? parent_->localToWorld() : Affine{};
    const Vec2 inParent = parentToWorld.inverse().apply(position.xy());
    float parentZ = 0;
    for (const Node* n = parent(); n; n = n->parent())
        parentZ += n->rect_.positionZ;
    // Takes off the parents' sum that worldPosition adds: with parents at 5 and 3, a wanted z of
    // 10 stores 2.
    setLocalPosition({inParent.x, inParent.y, position.z - parentZ});
}

}  // namespace engine
