/*
 * Makes tweens and steps them in the Tweens phase. The public factories wrap a getter and a
 * setter, or a punch or shake, in a track; the private add joins it to its target in a shared
 * TweenState, keeps one reference in tweens_ and returns another as the Tween handle. runPhase
 * advances the list by index, then compact takes out what has ended. A kill only marks the state,
 * so while the system lives the list shrinks in compact alone, and callbacks may make or kill
 * tweens in the middle of a pass.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/PunchTrack.h"
#include "engine/tween/ShakeTrack.h"

namespace engine {
namespace {

// Completion callbacks that start tweens ending at once, which start more, would never let
// the phase end; past this many new tweens in one phase the rest wait for the next frame.
constexpr std::size_t kMaxTweensMadeInOnePhase = 10000;

// A null component gives a null node, so the component overloads fail in checkTarget just as the
// node overloads do.
Node* nodeOf(Component* component) {
    return component ? component->node() : nullptr;
}

}  // namespace

TweenSystem::~TweenSystem() {
    // Handles may outlive the world: their tweens read as killed.
    for (auto& tween : tweens_) {
        // Tweens that completed but were not yet compacted keep that status. release follows
        // because a handle can keep the state alive, and with it all that the track and the
        // callback have captured.
        tween->kill();
        tween->release();
    }
}

// Runs before any track is built: a null node costs one log line, and the caller returns an empty
// handle with tweens_ untouched.
bool TweenSystem::checkTarget(const char* kind, const Node* node) const {
    if (node)
        return true;
    Log::error(std::string("tween ") + kind + ": no target node");
    return false;
}

// Every factory ends here, with its node already checked. The state takes ownership of the track;
// component is null when the tween is bound to the node alone.
Tween TweenSystem::add(const char* kind, Node* node, Component* component,
                       std::unique_ptr<TweenTrack> track, float duration) {
    auto state = std::make_shared<TweenState>(
        world_, kind, Handle<Node>(node), Handle<Component>(component), std::move(track), duration);
    // The list gets a copy and the handle takes the original, so the state outlives its removal by
    // compact for as long as a handle holds it.
    tweens_.push_back(state);
    return Tween(std::move(state));
}

void TweenSystem::runPhase(FramePhase phase, const FrameTime& time) {
    if (phase != FramePhase::Tweens)
        return;
    // Taken once, before any callback can add to the list. With 3 tweens at the start the limit is
    // 10003: indices 3 to 10002 are new tweens that still get a step, and the pass stops at index
    // 10003. The tweens that were there at the start all come before the limit.
    const std::size_t limit = tweens_.size() + kMaxTweensMadeInOnePhase;
    // Callbacks may add tweens while this runs: they are stepped in this pass too, by index,
    // each through its own reference.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (i == limit) {
            Log::error(
                "tween callbacks keep starting tweens that end at once; the rest wait "
                "for the next frame");
            break;
        }
        // Copies the pointer instead of referring to the element: a callback that adds a tween can
        // make the vector reallocate, which would leave such a reference dangling.
        const std::shared_ptr<TweenState> tween = tweens_[i];
        // Killed tweens stay in the list until compact, including those killed by a callback
        // earlier in this same pass.
        if (tween->ended())
            continue;
        // A tween with createdFrame 12 is advanced by 0 s in the pass of frame 12 and by that
        // frame's full step in the pass of frame 13. advance is called even for 0 s, so the first
        // step is not skipped.
        const bool madeThisFrame = tween->createdFrame() >= time.frame;
        const double seconds = madeThisFrame ? 0.0 : tween->unscaled() ? time.unscaledDt : time.dt;
        tween->advance(seconds);
    }
    // Erasing waits until the loop is over, as it would shift the indices of tweens still to be
    // stepped. A pass cut short by the limit comes through here too.
    compact();
}

void TweenSystem::compact() {
    // The predicate also does the release, once for each ended tween, just before its entry goes.
    // The remaining tweens keep their order, so they are stepped in the order they were made.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& tween) {
        if (!tween->ended())
            return false;
        tween->release();
        return true;
    });
}

// --- node properties --------------------------------------------------------------------

Tween TweenSystem::moveLocal(Node* node, Vec3 to, float duration) {
    // Building the lambdas reads nothing from the node, so a null one gets as far as the check
    // inside add<Vec3>. They hold a plain pointer and may be called only while the node lives; the
    // state's Handle to the same node is what can tell.
    return add<Vec3>(
        "moveLocal", node, nullptr, [node] { return node->localPosition(); },
        [node](Vec3 p) { node->setLocalPosition(p); }, to, duration);
}

Tween TweenSystem::moveLocalX(Node* node, float x, float duration) {
    return add<float>(
        "moveLocalX", node, nullptr, [node] { return node->localPosition().x; },
        [node](float v) {
            // Reads the position afresh on each step and replaces only x, so moveLocalY or game
            // code can drive the other axes at the same time. A position remembered from the start
            // would undo their changes.
            Vec3 p = node->localPosition();
            p.x = v;
            node->setLocalPosition(p);
        },
        x, duration);
}

Tween TweenSystem::moveLocalY(Node* node, float y, float duration) {
    return add<float>(
        "moveLocalY", node, nullptr, [node] { return node->localPosition().y; },
        [node](float v) {
            Vec3 p = node->localPosition();
            p.y = v;
            node->setLocalPosition(p);
        },
        y, duration);
}

Tween TweenSystem::moveAnchored(Node* node, Vec2 to, float duration) {
    return add<Vec2>(
        "moveAnchored", node, nullptr, [node] { return node->anchoredPosition(); },
        [node](Vec2 p) { node->setAnchoredPosition(p); }, to, duration);
}

Tween TweenSystem::moveAnchoredX(Node* node, float x, float duration) {
    return add<float>(
        "moveAnchoredX", node, nullptr, [node] { return node->anchoredPosition().x; },
        [node](float v) {
            // y is read at this step, not kept from the start, so a moveAnchoredY on the same node
            // can run alongside.
            node->setAnchoredPosition({v, node->anchoredPosition().y});
        },
        x, duration);
}

Tween TweenSystem::moveAnchoredY(Node* node, float y, float duration) {
    return add<float>(
        "moveAnchoredY", node, nullptr, [node] { return node->anchoredPosition().y; },
        [node](float v) {
            node->setAnchoredPosition({node->anchoredPosition().x, v});
        },
        y, duration);
}

Tween TweenSystem::moveWorld(Node* node, Vec3 to, float duration) {
    // Start and end are both world positions, so the path stays put when a parent moves in the
    // meantime, whereas a moveLocal would be carried along.
    return add<Vec3>(
        "moveWorld", node, nullptr, [node] { return node->worldPosition(); },
        [node](Vec3 p) { node->setWorldPosition(p); }, to, duration);
}

Tween TweenSystem::moveWorldX(Node* node, float x, float duration) {
    return add<float>(
        "moveWorldX", node, nullptr, [node] { return node->worldPosition().x; },
        [node](float v) {
            // Only x is held to the path; y and z are whatever the node has at this step.
            Vec3 p = node->worldPosition();
            p.x = v;
            node->setWorldPosition(p);
        },
        x, duration);
}

Tween TweenSystem::moveWorldY(Node* node, float y, float duration) {
    return add<float>(
        "moveWorldY", node, nullptr, [node] { return node->worldPosition().y; },
        [node](float v) {
            Vec3 p = node->worldPosition();
            p.y = v;
            node->setWorldPosition(p);
        },
        y, duration);
}

Tween TweenSystem::scaleTo(Node* node, Vec3 to, float duration) {
    return add<Vec3>(
        "scaleTo", node, nullptr, [node] { return node->localScale(); },
        [node](Vec3 s) { node->setLocalScale(s); }, to, duration);
}

Tween TweenSystem::scaleTo(Node* node, float every, float duration) {
    // The Vec3 overload does the null check, so a bad target is logged once, under the same name.
    return scaleTo(node, Vec3{every, every, every}, duration);
}

Tween TweenSystem::rotateTo(Node* node, Vec3 euler, float duration) {
    // Each angle is interpolated as a plain number, with no search for the shorter way round: from
    // 350 to 10 degrees the halfway value is 350 + (10 - 350) * 0.5 = 180.
    return add<Vec3>(
        "rotateTo", node, nullptr, [node] { return node->localRotation(); },
        [node](Vec3 r) { node->setLocalRotation(r); }, euler, duration);
}

Tween TweenSystem::sizeTo(Node* node, Vec2 size, float duration) {
    return add<Vec2>(
        "sizeTo", node, nullptr, [node] { return node->size(); },
        [node](Vec2 s) { node->setSize(s); }, size, duration);
}

// --- punch and shake --------------------------------------------------------------------

Tween TweenSystem::punchScale(Node* node, Vec3 punch, float duration) {
    // The add used below takes a finished track and does not check the node, so the check has to
    // be made here; the same goes for the other punch and shake methods.
    if (!checkTarget("punchScale", node))
        return Tween();
    return add("punchScale", node, nullptr,
               std::make_unique<PunchTrack>([node] { return node->localScale(); },
                                            [node](Vec3 s) { node->setLocalScale(s); }, punch),
               duration);
}

Tween TweenSystem::punchPosition(Node* node, Vec3 punch, float duration) {
    if (!checkTarget("punchPosition", node))
        return Tween();
    return add("punchPosition", node, nullptr,
               std::make_unique<PunchTrack>([node] { return node->localPosition(); },
                                            [node](Vec3 p) { node->setLocalPosition(p); }, punch),
               duration);
}

Tween TweenSystem::shakePosition(Node* node, Vec2 strength, float duration) {
    if (!checkTarget("shakePosition", node))
        return Tween();
    return add(
        "shakePosition", node, nullptr,
        std::make_unique<ShakeTrack>([node] { return node->localPosition(); },
                                     [node](Vec3 p) { node->setLocalPosition(p); }, strength),
        duration);
}

Tween TweenSystem::shakePosition(Node* node, float strength, float duration) {
    // Same strength on both axes; the Vec2 overload checks the node and makes the track.
    return shakePosition(node, Vec2{strength, strength}, duration);
}

// --- any value --------------------------------------------------------------------------

Tween TweenSystem::tweenFloat(Node* target, std::function<float()> get,
                              std::function<void(float)> set, float to, float duration) {
    // The tween watches only its target, so anything else that the getter and setter capture must
    // live for as long as they may be called.
    return add<float>("tweenFloat", target, nullptr, std::move(get), std::move(set), to, duration);
}

Tween TweenSystem::tweenFloat(Component* target, std::function<float()> get,
                              std::function<void(float)> set, float to, float duration) {
    // Passing the component's node as well makes the tween answer to both: killTweensOf and
    // isTweening find it by node, and killTweensOf also by component.
    return add<float>("tweenFloat", nodeOf(target), target, std::move(get), std::move(set), to,
                      duration);
}

Tween TweenSystem::tweenVec2(Node* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                             Vec2 to, float duration) {
    return add<Vec2>("tweenVec2", target, nullptr, std::move(get), std::move(set), to, duration);
}

Tween TweenSystem::tweenVec2(Component* target, std::function<Vec2()> get,
                             std::function<void(Vec2)> set, Vec2 to, float duration) {
    return add<Vec2>("tweenVec2", nodeOf(target), target, std::move(get), std::move(set), to,
                     duration);
}

Tween TweenSystem::tweenVec3(Node* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                             Vec3 to, float duration) {
    return add<Vec3>("tweenVec3", target, nullptr, std::move(get), std::move(set), to, duration);
}

Tween TweenSystem::tweenVec3(Component* target, std::function<Vec3()> get,
                             std::function<void(Vec3)> set, Vec3 to, float duration) {
    return add<Vec3>("tweenVec3", nodeOf(target), target, std::move(get), std::move(set), to,
                     duration);
}

Tween TweenSystem::tweenColor(Node* target, std::function<Color()> get,
                              std::function<void(Color)> set, Color to, float duration) {
    // The interpolation covers r, g, b and a alike, so a `to` with a different alpha fades the
    // target as well.
    return add<Color>("tweenColor", target, nullptr, std::move(get), std::move(set), to, duration);
}

Tween TweenSystem::tweenColor(Component* target, std::function<Color()> get,
                              std::function<void(Color)> set, Color to, float duration) {
    return add<Color>("tweenColor", nodeOf(target), target, std::move(get), std::move(set), to,
                      duration);
}

// --- kill and queries -------------------------------------------------------------------

void TweenSystem::killAll() {
    // kill runs no callback and adds nothing to the list, so a plain loop will do. The entries
    // stay until the next compact.
    for (auto& tween : tweens_)
        tween->kill();
}

void TweenSystem::killTweensOf(const Node* target) {
    if (!target)
        return;
    for (auto& tween : tweens_) {
        // Compares with this one node: tweens of its components match, as they carry the node too,
        // but tweens of its children do not.
        if (tween->targetNode() == target)
            tween->kill();
    }
}

void TweenSystem::killTweensOf(const Component* target) {
    // Tweens made for a node alone have a null component, so a null target would otherwise match
    // and kill all of those.
    if (!target)
        return;
    for (auto& tween : tweens_) {
        if (tween->targetComponent() == target)
            tween->kill();
    }
}

std::size_t TweenSystem::activeCount() const {
    // The size of the list would be too high, since ended tweens stay in it until compact. Tweens
    // still waiting out a delay are counted.
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<TweenState>& tween) { return !tween->ended(); }));
}

bool TweenSystem::isTweening(const Node* target) const {
    // A null target gives false; a tween still in its delay gives true.
    return target && std::any_of(tweens_.begin(), tweens_.end(),
                                 [target](const std::shared_ptr<TweenState>& tween) {
                                     return !tween->ended() && tween->targetNode() == target;
                                 });
}

}  // namespace engine
