/*
 * Drives one value of type T from a start, read by the getter or given through setFrom, to an end
 * fixed at construction.
 */
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenTrack.h"

namespace engine {

// A tween of one value from its start to a fixed end, through a getter and a setter.
template <class T>
class ValueTrack final : public TweenTrack {
  public:
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void begin(const TrackStart&) override {
        // A start given by setFrom before the tween begins must survive, so the getter is not
        // called then.
        if (!fromGiven_)
            start_ = get_();
    }
    void apply(float progress) override { set_(lerpValue(start_, end_, progress)); }
    // Writes end_ itself, as the interpolation at progress 1 can miss it by a rounding error.
    void finish() override { set_(end_); }

    bool setFrom(const TweenValue& value, std::string& problem) override {
        T from{};
        // On a mismatch start_, fromGiven_ and the target stay unchanged.
        if (!fromTweenValue(value, from)) {
            problem = "this tween needs " + std::string(tweenValueKind<T>());
            return false;
        }
        start_ = from;
        fromGiven_ = true;
        set_(from);
        return true;
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
    bool fromGiven_ = false;
};

}  // namespace engine
