#include "engine/tween/PunchTrack.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// More swings than this cannot be seen in a tween of a few tenths of a second.
constexpr int kMaxVibrato = 1000;

// Keyframe `i` of `swings` swings, as a share of the punch: 0 at both ends, the swings in
// between alternating sides and shrinking in equal steps.
float punchKeyframe(int i, int swings, float elasticity) {
    if (i <= 0 || i > swings)
        return 0;
    const float size = static_cast<float>(swings + 1 - i) / static_cast<float>(swings);
    return i % 2 == 1 ? size : -elasticity * size;
}

}  // namespace

float punchShape(float t, int vibrato, float elasticity) {
    if (!(t > 0) || t >= 1)
        return 0;
    const int swings = std::clamp(vibrato, 0, kMaxVibrato) + 1;
    const float bounce = std::clamp(elasticity, 0.0f, 1.0f);
    const int segments = swings + 1;
    const float scaled = t * static_cast<float>(segments);
    const int segment = std::min(static_cast<int>(scaled), segments - 1);
    const float within = scaled - static_cast<float>(segment);
    // The kick leaves the start at full speed; every later swing slows into its turn.
    const float shaped =
        segment == 0 ? std::sin(within * kPi / 2) : (1 - std::cos(within * kPi)) / 2;
    const float from = punchKeyframe(segment, swings, bounce);
    const float to = punchKeyframe(segment + 1, swings, bounce);
    return from + (to - from) * shaped;
}

void PunchTrack::begin(const TrackStart& start) {
    start_ = get_();
    vibrato_ = start.oscillation.vibrato;
    elasticity_ = start.oscillation.elasticity;
}

void PunchTrack::apply(float progress) {
    set_(start_ + punch_ * punchShape(progress, vibrato_, elasticity_));
}

bool PunchTrack::setFrom(const TweenValue&, std::string& problem) {
    problem = "a punch starts where its target is";
    return false;
}

}  // namespace engine
