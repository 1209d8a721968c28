/*
 * Forwards each call on a handle to the shared TweenState, which decides whether the change is
 * still allowed. The setters go through change, which skips an empty handle and returns a copy for
 * chaining.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween Tween::ease(Ease ease) const {
    return change([ease](TweenState& s) { s.setEase(ease); });
}

Tween Tween::delay(float seconds) const {
    return change([seconds](TweenState& s) { s.setDelay(seconds); });
}

Tween Tween::duration(float seconds) const {
    return change([seconds](TweenState& s) { s.setDuration(seconds); });
}

Tween Tween::from(float value) const {
    return change([value](TweenState& s) { s.setFrom(value); });
}

Tween Tween::from(Vec2 value) const {
    return change([value](TweenState& s) { s.setFrom(value); });
}

Tween Tween::from(Vec3 value) const {
    return change([value](TweenState& s) { s.setFrom(value); });
}

Tween Tween::from(Color value) const {
    return change([value](TweenState& s) { s.setFrom(value); });
}

Tween Tween::onComplete(std::function<void()> callback) const {
    // Capturing by reference is enough because change runs the lambda before it returns. On an
    // empty handle the callback is simply dropped.
    return change([&callback](TweenState& s) { s.setOnComplete(std::move(callback)); });
}

Tween Tween::unscaled() const {
    return change([](TweenState& s) { s.setUnscaled(); });
}

// The state returns null once the tween has ended or when its track does not oscillate, and the
// change is then skipped. Punch and shake tracks read these settings when they begin, so a change
// made later does not alter the motion.
Tween Tween::changeOscillation(const std::function<void(OscillationSettings&)>& apply) const {
    return change([&apply](TweenState& s) {
        if (OscillationSettings* settings = s.oscillation())
            apply(*settings);
    });
}

Tween Tween::vibrato(int count) const {
    return changeOscillation([count](OscillationSettings& o) { o.vibrato = count; });
}

Tween Tween::elasticity(float share) const {
    return changeOscillation([share](OscillationSettings& o) { o.elasticity = share; });
}

Tween Tween::randomness(float degrees) const {
    return changeOscillation([degrees](OscillationSettings& o) { o.randomness = degrees; });
}

Tween Tween::snapping(bool on) const {
    return changeOscillation([on](OscillationSettings& o) { o.snapping = on; });
}

Tween Tween::fadeOut(bool on) const {
    return changeOscillation([on](OscillationSettings& o) { o.fadeOut = on; });
}

void Tween::complete() const {
    if (state_)
        state_->complete();
}

void Tween::kill() const {
    if (state_)
        state_->kill();
}

}  // namespace engine
