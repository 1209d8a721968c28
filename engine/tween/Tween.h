#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

// A handle to one tween, configured by chaining:
//   tweens(world).moveLocalY(node, y, 0.35f).ease(Ease::OutQuad).delay(0.05f).onComplete(done);
// Each setter returns a copy of the handle (the tween itself is shared), so keep one with
// `auto t = ...`. A handle stays safe to read and to call after its tween has ended: the
// status reads Completed or Killed and further calls change nothing. A default-made handle
// reads as killed.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween ease(Ease ease) const;
    Tween delay(float seconds) const;
    Tween duration(float seconds) const;
    // Starts from this value instead of the target's current one, and shows it at once (so a
    // delayed fade "from 0" hides its image during the delay). A single number given to a
    // vector tween is meant for every axis.
    Tween from(float value) const;
    Tween from(Vec2 value) const;
    Tween from(Vec3 value) const;
    Tween from(Color value) const;
    // Runs in the Tweens phase of the frame the tween ends in (or inside complete()).
    Tween onComplete(std::function<void()> callback) const;
    // Runs on unscaled time: it moves while the game's time scale is 0.
    Tween unscaled() const;

    // Punch and shake only.
    Tween vibrato(int count) const;
    Tween elasticity(float share) const;
    Tween randomness(float degrees) const;
    Tween snapping(bool on = true) const;
    Tween fadeOut(bool on) const;

    // Jumps to the end value and runs the completion callback now.
    void complete() const;
    // Drops the tween where it stands; the completion callback never runs.
    void kill() const;

    TweenStatus status() const { return state_ ? state_->status() : TweenStatus::Killed; }
    bool active() const { return state_ && !state_->ended(); }
    bool completed() const { return status() == TweenStatus::Completed; }
    bool killed() const { return status() == TweenStatus::Killed; }
    // Seconds the tween has run, its delay included.
    double elapsed() const { return state_ ? state_->elapsed() : 0; }

  private:
    template <class Change>
    Tween change(Change&& apply) const {
        if (state_)
            apply(*state_);
        return *this;
    }
    Tween changeOscillation(const std::function<void(OscillationSettings&)>& apply) const;

    std::shared_ptr<TweenState> state_;
};

}  // namespace engine
