/*
 * Carries one tween from its delay through playing to its end. Each advance adds time, begins the
 * track once the delay is over, then applies the eased share or finishes. A tween whose target is
 * gone is killed instead, without its callback. Completed and Killed are final: the setters,
 * advance and complete do nothing after either.
 */
#include "engine/tween/TweenState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TimeTolerance.h"

namespace engine {
namespace {

// Negative or not-a-number lengths of time mean nothing; they count as zero.
float checkedSeconds(float seconds, const std::string& kind, const char* what) {
    // Not-a-number fails the first comparison; infinity needs the second test.
    if (seconds >= 0 && std::isfinite(seconds))
        return seconds;
    Log::warning("tween " + kind + ": " + what + " " + std::to_string(seconds) +
                 " is not a length of time; using 0");
    return 0;
}

}  // namespace

// The initializers read kind_ and component_ because the parameters have been moved from, so both
// members must be declared before those that use them. boundToComponent_ records that a component
// was given, which an empty handle could not tell later.
TweenState::TweenState(World& world, std::string kind, Handle<Node> node,
                       Handle<Component> component, std::unique_ptr<TweenTrack> track,
                       float duration)
    : world_(&world),
      kind_(std::move(kind)),
      node_(std::move(node)),
      component_(std::move(component)),
      boundToComponent_(static_cast<bool>(component_)),
      track_(std::move(track)),
      duration_(checkedSeconds(duration, kind_, "duration")),
      createdFrame_(world.time().frame) {}

bool TweenState::targetAlive() const {
    const Node* node = node_.get();
    if (!node || (boundToComponent_ && (!component_ || component_->destroyRequested())))
        return false;
    // A destroy requested on any ancestor counts as the target's own.
    for (const Node* n = node; n; n = n->parent()) {
        if (n->destroyRequested())
            return false;
    }
    return true;
}

void TweenState::warnIgnored(const std::string& what) const {
    Log::warning("tween " + kind_ + ": " + what);
}

void TweenState::setDelay(float seconds) {
    if (status_ != TweenStatus::Delayed) {
        warnIgnored("the delay cannot change once the tween has begun");
        return;
    }
    delay_ = checkedSeconds(seconds, kind_, "delay");
}

void TweenState::setDuration(float seconds) {
    // Allowed while playing, where it makes the value jump: 0.5 s into a linear 1 s tween is half
    // way, but a quarter once the duration is 2 s.
    if (!ended())
        duration_ = checkedSeconds(seconds, kind_, "duration");
}

void TweenState::setFrom(const TweenValue& value) {
    if (ended() || !targetAlive())
        return;
    if (status_ != TweenStatus::Delayed) {
        warnIgnored("a from-value must be given before the tween begins");
        return;
    }
    std::string problem;
    if (!track_->setFrom(value, problem))
        warnIgnored("from-value ignored: " + problem);
}

void TweenState::setOnComplete(std::function<void()> callback) {
    if (!ended())
        onComplete_ = std::move(callback);
}

OscillationSettings* TweenState::oscillation() {
    if (ended())
        return nullptr;
    if (!track_->oscillates()) {
        warnIgnored(
            "vibrato, elasticity, randomness, snapping and fade-out are for punches "
            "and shakes");
        return nullptr;
    }
    return &oscillation_;
}

void TweenState::begin() {
    status_ = TweenStatus::Playing;
    track_->begin(TrackStart{*world_, duration_, oscillation_});
}

void TweenState::advance(double seconds) {
    if (ended())
        return;
    if (!targetAlive()) {
        status_ = TweenStatus::Killed;
        return;
    }
    // Time beyond the delay is not lost. With a 0.05 s delay and 0.02 s steps, the third step
    // begins the tween and already plays 0.01 s.
    elapsed_ += seconds;
    if (status_ == TweenStatus::Delayed) {
        if (!timeReached(elapsed_, delay_))
            return;
        begin();
    }
    // Can be a hair below zero, since timeReached may end the delay slightly early; evaluateEase
    // then gives 0.
    const double playing = elapsed_ - delay_;
    if (timeReached(playing, duration_)) {
        finish();
        return;
    }
    const float share = static_cast<float>(playing / duration_);
    track_->apply(evaluateEase(ease_.value_or(track_->defaultEase()), share));
}

void TweenState::complete() {
    if (ended())
        return;
    if (!targetAlive()) {
        status_ = TweenStatus::Killed;
        return;
    }
    // The track must begin even when the delay is skipped: a punch or shake finishes by writing
    // back the start it read there.
    if (status_ == TweenStatus::Delayed)
        begin();
    finish();
}

// The tween counts as completed before its callback runs, so the callback may start, kill
// or complete tweens (this one included) freely.
void TweenState::finish() {
    track_->finish();
    status_ = TweenStatus::Completed;
    // Moved to a local so that the running function survives if the callback leads to release(),
    // which clears the member.
    std::function<void()> callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback)
        callback();
}

// Frees what the track and callback captured, including a handle to this very tween, which would
// keep it alive. Only for an ended tween, as the other methods use track_ unchecked until then.
void TweenState::release() {
    track_.reset();
    onComplete_ = nullptr;
}

}  // namespace engine
