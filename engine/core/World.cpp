/*
 * Runs the frame loop over a tree of nodes and manages changes to that tree. Two hidden containers
 * hold the top nodes, one for the current screen and one for nodes that outlive it. Destroy
 * requests collect in queues of handles and are carried out after the frame's updates and systems,
 * followed by a requested screen change. A new screen is built outside the tree, may be prepared
 * over several frames, and is then moved into the containers. Cloning copies the structure first
 * and the component fields second.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<Node> makeContainer(World& world, const char* name) {
    return std::make_unique<Node>(world, name);
}

// Destroy hooks may ask for more destroys; this many rounds in one frame means a loop.
constexpr int kMaxDestroyRounds = 64;

}  // namespace

World::World()
    : screen_(makeContainer(*this, "<screen>")), persistent_(makeContainer(*this, "<persistent>")) {
    for (Node* c : {screen_.get(), persistent_.get()}) {
        // The containers have no parent to take an active state from, so it is set directly.
        c->isContainer_ = true;
        c->activeInHierarchy_ = true;
    }
}

World::~World() {
    incoming_.reset();
    // Tear down the nodes first: their destroy hooks may still reach the systems.
    for (Node* container : {screen_.get(), persistent_.get()}) {
        for (auto& root : container->children_)
            root->runDestroyHooks();
        container->children_.clear();
    }
    systems_.clear();
}

void World::setCanvasSize(Vec2 size) {
    // A zero, negative or NaN size is ignored and the previous canvas stays.
    if (size.x > 0 && size.y > 0)
        canvasSize_ = size;
}

void World::step(float dt) {
    // Written as a negation so that NaN is caught too; it would otherwise stay in the accumulated
    // times for good.
    if (!(dt >= 0))
        dt = 0;
    time_.frame += 1;
    // The scale is read once, so a change made during the frame counts from the next. With dt 0.02
    // and scale 0.5, `time` moves by 0.01 and `unscaledTime` by 0.02.
    time_.timeScale = timeScale_;
    time_.unscaledDt = dt;
    time_.dt = dt * timeScale_;
    time_.time += time_.dt;
    time_.unscaledTime += dt;
    input_.beginFrame();
    if (preparingScreen())
        input_.ignorePointersAndBack();
    runSystems(FramePhase::Input);
    runStarts();
    runUpdates();
    runSystems(FramePhase::Sequences);
    runSystems(FramePhase::Tweens);
    endFrame();
}

void World::addSystem(std::type_index key, std::unique_ptr<FrameSystem> system) {
    // The map owns the system through a pointer, so its address survives rehashing and phaseOrder_
    // can keep it. The key must be new, which system() checks before calling. Within a phase,
    // systems run in the order they were added.
    FrameSystem* raw = system.get();
    systems_.emplace(key, std::move(system));
    for (FramePhase phase : raw->phases())
        phaseOrder_.emplace_back(phase, raw);
}

void World::runSystems(FramePhase phase) {
    // Indexed with the size read again each round, because a running system may create another and
    // grow the vector. One added for this same phase still runs in this pass.
    for (std::size_t i = 0; i < phaseOrder_.size(); ++i) {
        if (phaseOrder_[i].first == phase)
            phaseOrder_[i].second->runPhase(phase, time_);
    }
}

// Only components queued before this frame's starts began start now; those created by a
// start wait for the next frame.
void World::runStarts() {
    std::vector<Handle<Component>> queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& c : queue) {
        if (c)
            c->runStart();
    }
}

void World::runUpdates() {
    // Collects first and calls afterwards, so updates can add nodes or components without
    // disturbing the walk; what they add has its first update in a later frame.
    updateList_.clear();
    forEachNode(
        [this](Node& n) {
            for (auto& c : n.components_) {
                if (c->started_ && c->live_)
                    updateList_.push_back(c.get());
            }
        },
        false);
    // Destroys wait for the end of the frame, so these pointers stay valid here.
    for (Component* c : updateList_) {
        // Checked again because an earlier update in this list may have changed either flag.
        if (c->live_ && c->started_)
            c->onUpdate(time_);
    }
}

void World::endFrame() {
    // Systems come first, while nodes due for destruction still exist; the screen change comes
    // last, once the queues have been worked off.
    runSystems(FramePhase::EndOfFrame);
    flushDestroys();
    applyPendingScreen();
}

void World::flushDestroys() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty())
            return;
        // The queue is moved out so that requests made by destroy hooks land in an empty one and
        // are handled in the next round. A target queued twice, or gone with its parent, leaves an
        // empty handle that is skipped.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : components) {
            if (c)
                destroyNow(c.get());
        }
        auto nodes = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& n : nodes) {
            if (n)
                destroyNow(n.get());
        }
    }
    Log::error("destroy requests keep coming; the rest wait for the next frame");
}

void World::destroyNow(Component* component) {
    // The hook may itself lead to the component's removal, so the handle is tested before the
    // pointer is used again.
    Handle<Component> alive(component);
    component->runDestroy();
    if (alive)
        component->node_->detachComponent(component);
}

void World::destroyNow(Node* node) {
    Handle<Node> alive(node);
    node->runDestroyHooks();
    // release gives up the owning pointer, and dropping it deletes the node with its subtree. A
    // node without a parent is owned elsewhere and is left to its owner.
    if (alive && node->parent_)
        node->release();
}

Node* World::createNode(std::string name, Node* parent) {
    Node* holder = parent ? parent : screen_.get();
    auto owned = std::make_unique<Node>(*this, std::move(name));
    Node* raw = owned.get();
    // Adoption comes before the refresh, which needs the parent to work out the active state.
    holder->adopt(std::move(owned), holder->children_.size());
    raw->refreshActiveFromParent();
    return raw;
}

void World::makePersistent(Node* node) {
    if (!node || node->persistent())
        return;
    // Ownership moves through `self`, so the node is never deleted and `node` stays valid.
    auto self = node->release();
    persistent_->adopt(std::move(self), persistent_->children_.size());
    node->refreshActiveFromParent();
}

// Returns a copy of the pointers, so a visit that adds top nodes does not disturb the loop over
// them.
std::vector<Node*> World::roots() const {
    std::vector<Node*> out;
    for (const Node* container : {screen_.get(), persistent_.get()}) {
        for (const auto& root : container->children_)
            out.push_back(root.get());
    }
    return out;
}

namespace {

void visitTree(Node& node, const std::function<void(Node&)>& visit, bool includeInactive) {
    // An inactive node hides its whole subtree from the walk, not just itself.
    if (!includeInactive && !node.activeInHierarchy())
        return;
    visit(node);
    for (const auto& child : node.children())
        visitTree(*child, visit, includeInactive);
}

}  // namespace

void World::forEachNode(const std::function<void(Node&)>& visit, bool includeInactive) const {
    for (Node* root : roots())
        visitTree(*root, visit, includeInactive);
}

Node* World::findByName(std::string_view name, bool includeInactive) const {
    Node* found = nullptr;
    forEachNode(
        [&](Node& n) {
            // The walk cannot stop early, so the test on `found` keeps the first match: parents
            // before children, screen nodes before persistent ones.
            if (!found && n.name() == name)
                found = &n;
        },
        includeInactive);
    return found;
}

Node* World::findByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // "Canvas/Panel/Button" splits into "Canvas" and "Panel/Button". Top nodes may share a name,
    // so when the rest is not found under one, the next is tried.
    for (Node* root : roots()) {
        if (root->name() != head)
            continue;
        if (Node* n = rest.empty() ? root : root->find(rest))
            return n;
    }
    return nullptr;
}

// --- screens ----------------------------------------------------------------------------

// The frame that asks for a screen builds it; with a preparer, preparing it starts in the next
// frame, so no frame both builds a screen and spends a preparation slice on top of its own work.
void World::applyPendingScreen() {
    if (!pendingScreen_.empty()) {
        // Cleared before the build, so a screen that fails is not tried again every frame. After a
        // failure, a screen already being prepared carries on below.
        const std::string name = std::exchange(pendingScreen_, {});
        if (std::unique_ptr<Node> built = buildScreen(name)) {
            incoming_ = std::move(built);
            incomingName_ = name;
            if (preparer_) {
                preparer_->begin(*incoming_);
                return;
            }
        }
    }
    // Both members are emptied before showScreen runs, so hooks and listeners no longer see a
    // screen in preparation.
    if (incoming_ && (!preparer_ || preparer_->advance()))
        showScreen(std::exchange(incomingName_, {}), std::move(incoming_));
}

bool World::loadScreenNow(const std::string& name) {
    pendingScreen_.clear();
    return swapScreen(name);
}

// A screen asked for at once wins over one being prepared.
bool World::swapScreen(const std::string& name) {
    std::unique_ptr<Node> built = buildScreen(name);
    if (!built)
        return false;
    // Dropped only after the build succeeded; a failed request leaves the screen in preparation
    // untouched.
    incoming_.reset();
    incomingName_.clear();
    showScreen(name, std::move(built));
    return true;
}

// The new screen is built completely before the old one goes, so a screen that fails to load
// leaves the current one running.
std::unique_ptr<Node> World::buildScreen(const std::string& name) {
    if (!screenSource_) {
        Log::error("無法載入畫面 " + name + ": no screen source");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Node> built = screenSource_->build(*this, name, error);
    if (!built)
        Log::error("無法載入畫面 " + name + ": " + error);
    return built;
}

void World::showScreen(const std::string& name, std::unique_ptr<Node> built) {
    screenUnloading.raise(screenName_);
    // Every tree's hooks run before any node is deleted, so a hook can still reach the other top
    // nodes.
    for (auto& root : screen_->children_)
        root->runDestroyHooks();
    screen_->children_.clear();
    // Destroys requested by the old screen's hooks are worked off before the new nodes move in.
    flushDestroys();
    screenName_ = name;
    std::vector<Node*> tops;
    // Taking from the front keeps the top nodes in their built order.
    while (!built->children_.empty()) {
        auto top = std::move(built->children_.front());
        built->children_.erase(built->children_.begin());
        tops.push_back(top.get());
        Node* holder = top->persistentOnLoad() ? persistent_.get() : screen_.get();
        holder->adopt(std::move(top), holder->children_.size());
    }
    // Activation waits until all top nodes are in their containers, so whatever it sets off meets
    // the complete screen.
    for (Node* top : tops) {
        Handle<Node> alive(top);
        if (alive)
            top->refreshActiveFromParent();
    }
    screenLoaded.raise(screenName_);
}

// --- cloning ----------------------------------------------------------------------------

std::unique_ptr<Node> World::copySubtree(
    const Node& original, CloneMap& map,
    std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<Node>(*this, original.name());
    // Records each original with its copy, so the later field pass can turn references within the
    // subtree into references to the copies.
    map.nodes[&original] = copy.get();
    copy->rect() = original.rect();
    if (!original.activeSelf())
        copy->setActive(false);
    for (const auto& c : original.components()) {
        std::unique_ptr<Component> made = c->type().create();
        made->setEnabled(c->enabled());
        Component* raw = copy->attachComponent(std::move(made));
        map.components[c.get()] = raw;
        pairs.emplace_back(c.get(), raw);
    }
    for (const auto& child : original.children()) {
        copy->adopt(copySubtree(*child, map, pairs), copy->children_.size());
    }
    return copy;
}

namespace {

// The number after `base` in a sibling's name ("ProofItem3" → 3), or 0 for any other name.
int copyNumber(const std::string& name, const std::string& base) {
    if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0)
        return 0;
    int number = 0;
    for (std::size_t i = base.size(); i < name.size(); ++i) {
        // The cap keeps `number` far from int overflow: "1234567" is refused at its last digit,
        // when 123456 is already past the limit.
        if (name[i] < '0' || name[i] > '9' || number > 100000)
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::string nextCopyName(const Node& holder, const std::string& base) {
    int highest = 0;
    for (const auto& child : holder.children())
        highest = std::max(highest, copyNumber(child->name(), base));
    // Counts on from the highest number instead of filling gaps: beside "Item1" and "Item3" the
    // next is "Item4", and with no numbered sibling it is "Item1".
    return base + std::to_string(highest + 1);
}

}  // namespace

Node* World::instantiate(const Node& original, Node* parent) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = copySubtree(original, map, pairs);
    // Fields wait until the whole subtree is copied, because one may refer to a node or component
    // that comes later in it.
    for (auto& [from, to] : pairs) {
        for (const FieldDecl& field : from->type().fields)
            field.copy(*from, *to, map);
    }
    Node* holder = parent ? parent : screen_.get();
    copy->setName(nextCopyName(*holder, original.name()));
    Node* raw = copy.get();
    holder->adopt(std::move(copy), holder->children_.size());
    raw->refreshActiveFromParent();
    return raw;
}

}  // namespace engine
