#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTrack.h"

namespace engine {

// Runs every tween of the world in FramePhase::Tweens, where completion callbacks run too.
// Reach it with tweens(world) (or world.system<TweenSystem>()).
//
// Timing: a tween counts time from the moment it is made. Made during a frame, it takes its
// first step (reading its start value when it has no delay, or ending at once when it lasts
// 0 s) in that frame's Tweens phase without time passing, and moves by each later frame's
// dt; made between frames, it moves by the next frame's dt. So a 0.35 s tween made at world
// time T ends in the first frame whose time reaches T + 0.35. Time beyond a delay counts
// towards the tween, and the start value is read when the delay is over.
//
// A tween belongs to a target node (or a component on one) and dies silently with it: once
// the target is destroyed, or a destroy of it or of a node above it was asked for, the tween
// writes nothing more and its callback never runs. A tween of an inactive node keeps going.
// A null target is logged and gives a handle that reads as killed.
class TweenSystem final : public FrameSystem {
  public:
    explicit TweenSystem(World& world) : world_(world) {}
    ~TweenSystem() override;

    std::vector<FramePhase> phases() const override { return {FramePhase::Tweens}; }
    void runPhase(FramePhase phase, const FrameTime& time) override;

    // Positions: local (in the parent's space), anchored (from the anchors) and world
    // (reference-canvas pixels), whole or along one axis.
    Tween moveLocal(Node* node, Vec3 to, float duration);
    Tween moveLocalX(Node* node, float x, float duration);
    Tween moveLocalY(Node* node, float y, float duration);
    Tween moveAnchored(Node* node, Vec2 to, float duration);
    Tween moveAnchoredX(Node* node, float x, float duration);
    Tween moveAnchoredY(Node* node, float y, float duration);
    Tween moveWorld(Node* node, Vec3 to, float duration);
    Tween moveWorldX(Node* node, float x, float duration);
    Tween moveWorldY(Node* node, float y, float duration);

    Tween scaleTo(Node* node, Vec3 to, float duration);
    Tween scaleTo(Node* node, float every, float duration);  // the same on all three axes
    Tween rotateTo(Node* node, Vec3 euler, float duration);  // local Euler angles, degrees
    Tween sizeTo(Node* node, Vec2 size, float duration);

    // Kicks by `punch` and springs back to the start (scale, local position). Chain vibrato
    // (swings, default 10) and elasticity (0..1, default 1).
    Tween punchScale(Node* node, Vec3 punch, float duration);
    Tween punchPosition(Node* node, Vec3 punch, float duration);
    // Shakes the local position by up to `strength` pixels and comes back to the start.
    // Chain vibrato (shakes per second, default 10), randomness (degrees 0..180, default 90),
    // snapping (default off) and fadeOut (default on). Directions come from world.random().
    Tween shakePosition(Node* node, Vec2 strength, float duration);
    Tween shakePosition(Node* node, float strength, float duration);

    // Any value of a target that is not a node property (an image's alpha, a canvas group's
    // alpha, a sound's volume, a colour, a fill amount), through a getter and a setter. Bound
    // to a component, the tween also dies with the component.
    Tween tweenFloat(Node* target, std::function<float()> get, std::function<void(float)> set,
                     float to, float duration);
    Tween tweenFloat(Component* target, std::function<float()> get, std::function<void(float)> set,
                     float to, float duration);
    Tween tweenVec2(Node* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                    float duration);
    Tween tweenVec2(Component* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                    Vec2 to, float duration);
    Tween tweenVec3(Node* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                    float duration);
    Tween tweenVec3(Component* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                    Vec3 to, float duration);
    Tween tweenColor(Node* target, std::function<Color()> get, std::function<void(Color)> set,
                     Color to, float duration);
    Tween tweenColor(Component* target, std::function<Color()> get, std::function<void(Color)> set,
                     Color to, float duration);

    // Drops tweens without their callbacks: every one, or every one of a target (a node's
    // own and those bound to its components; a component's own).
    void killAll();
    void killTweensOf(const Node* target);
    void killTweensOf(const Component* target);

    // Tweens not yet ended.
    std::size_t activeCount() const;
    bool isTweening(const Node* target) const;

  private:
    template <class T>
    Tween add(const char* kind, Node* node, Component* component, std::function<T()> get,
              std::function<void(T)> set, T to, float duration) {
        if (!checkTarget(kind, node))
            return Tween();
        return add(kind, node, component,
                   std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to), duration);
    }
    Tween add(const char* kind, Node* node, Component* component, std::unique_ptr<TweenTrack> track,
              float duration);
    bool checkTarget(const char* kind, const Node* node) const;
    void compact();

    World& world_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

inline TweenSystem& tweens(World& world) {
    return world.system<TweenSystem>();
}

}  // namespace engine
