#pragma once

#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class World;

// The parameters of the oscillating tweens (punch and shake), set by chaining.
struct OscillationSettings {
    int vibrato = 10;       // punch: swings over the whole tween; shake: shakes per second
    float elasticity = 1;   // punch: 0 swings only to the start, 1 as far past it as before it
    float randomness = 90;  // shake: degrees each shake may turn away from straight back
    bool snapping = false;  // shake: positions rounded to whole pixels
    bool fadeOut = true;    // shake: the shakes shrink towards the end
};

// What a track learns when its tween begins (after its delay).
struct TrackStart {
    World& world;
    float duration;
    const OscillationSettings& oscillation;
};

// The value-specific part of a tween: what it reads at the start and writes on each step.
class TweenTrack {
  public:
    virtual ~TweenTrack() = default;

    // Reads the start value (unless a from-value was given).
    virtual void begin(const TrackStart& start) = 0;
    // Writes the value at eased progress `progress` (0 at the start, 1 at the end; back and
    // elastic eases go past both).
    virtual void apply(float progress) = 0;
    // Writes the exact end value.
    virtual void finish() = 0;

    // Starts from `value` instead of the current value and shows it at once. False, with the
    // reason, when the value does not fit this track.
    virtual bool setFrom(const TweenValue& value, std::string& problem) = 0;

    virtual Ease defaultEase() const { return kDefaultEase; }
    // Whether the punch and shake parameters mean anything here.
    virtual bool oscillates() const { return false; }
};

}  // namespace engine
