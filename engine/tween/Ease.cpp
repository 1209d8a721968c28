/*
 * Maps the share of a tween's time that has passed to the share of the way it shows. evaluateEase
 * settles both ends itself and hands only values strictly between 0 and 1 to evaluateOpenRange,
 * which picks the formula. Most families define just their in curve, and the out and inOut
 * templates derive the rest from it. Nothing here keeps state, so the same input gives the same
 * result.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Overshoot of the back curves (about 10 % past the end) and the period of the elastic ones.
constexpr float kBackOvershoot = 1.70158f;
// inOut halves what its curve returns. This larger factor dips about 20 % below the start, so that
// the halved curve still shows about 10 %.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = kElasticPeriod * 1.5f;

// Four parabolas that meet at height 1. k is span squared, so the first arc reaches 1 exactly at t
// = 1 / span. Each later arc is centred on its low point: the second touches 0.75 at 1.5 / span
// and is back at 0.5 * 0.5 + 0.75 = 1 at 2 / span.
float outBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float span = 2.75f;
    if (t < 1 / span)
        return k * t * t;
    if (t < 2 / span) {
        t -= 1.5f / span;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / span) {
        t -= 2.25f / span;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / span;
    return k * t * t + 0.984375f;
}

// Elastic in: a sine of the given period under a rising exponential envelope.
float inElastic(float t, float period) {
    // A quarter period of shift puts the sine at -1 when t = 1, so the curve ends at exactly 1.
    const float shift = period / 4;
    const float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - shift) * 2 * kPi / period);
}

// The in-out curves run the in curve over the first half and its mirror over the second.
template <class In>
float inOut(float t, In in) {
    // With inQuad, t = 0.75 gives 1 - inQuad(0.5) / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inQuad(float t) {
    return t * t;
}
float inCubic(float t) {
    return t * t * t;
}
float inSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float inExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0.
    return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float inCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}
float inBack(float t, float s) {
    // Negative while t is below s / (s + 1), about 0.63 for kBackOvershoot: that is the pull
    // backwards.
    return t * t * ((s + 1) * t - s);
}
float inBounce(float t) {
    return 1 - outBounce(1 - t);
}

// The out curve is the in curve played backwards.
template <class In>
float out(float t, In in) {
    return 1 - in(1 - t);
}

float evaluateOpenRange(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return inQuad(t);
        case Ease::OutQuad:
            return out(t, inQuad);
        case Ease::InOutQuad:
            return inOut(t, inQuad);
        case Ease::InCubic:
            return inCubic(t);
        case Ease::OutCubic:
            return out(t, inCubic);
        case Ease::InOutCubic:
            return inOut(t, inCubic);
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            // Equal to out(t, inSine), since 1 - inSine(1 - t) reduces to this sine.
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return inOut(t, inExpo);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return out(t, inCirc);
        case Ease::InOutCirc:
            return inOut(t, inCirc);
        case Ease::InBack:
            return inBack(t, kBackOvershoot);
        case Ease::OutBack:
            return out(t, [](float u) { return inBack(u, kBackOvershoot); });
        case Ease::InOutBack:
            return inOut(t, [](float u) { return inBack(u, kInOutBackOvershoot); });
        case Ease::InElastic:
            return inElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return out(t, [](float u) { return inElastic(u, kElasticPeriod); });
        case Ease::InOutElastic:
            return inOut(t, [](float u) { return inElastic(u, kInOutElasticPeriod); });
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(t, inBounce);
    }
    // Reached only by a value that is no enumerator; it runs linearly.
    return t;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    // Written as a negation so that a not-a-number t also gives 0.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    return evaluateOpenRange(ease, t);
}

std::string_view easeName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease. A name left out would shift those
    // after it and leave the last entry empty.
    static constexpr std::string_view names[kEaseCount] = {
        "Linear",     "InQuad",       "OutQuad",   "InOutQuad", "InCubic",
        "OutCubic",   "InOutCubic",   "InSine",    "OutSine",   "InOutSine",
        "InExpo",     "OutExpo",      "InOutExpo", "InCirc",    "OutCirc",
        "InOutCirc",  "InBack",       "OutBack",   "InOutBack", "InElastic",
        "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce"};
    const int index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? names[index] : "Unknown";
}

}  // namespace engine
