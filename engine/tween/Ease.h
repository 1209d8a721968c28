#pragma once

#include <string_view>

namespace engine {

// The standard Penner easing curves. Each maps the share of a tween's duration that has
// passed (0..1) to the share of the way from start to end value (0 at 0, 1 at 1; back and
// elastic overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of a tween that is given none: out-quadratic, a quick start that settles gently,
// the usual default of interface tweens. Punch and shake are the exception: their own shape
// is the motion, so their time runs linearly unless an ease is given.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t outside 0..1 is clamped.
float evaluateEase(Ease ease, float t);

// "OutQuad", "InOutBounce", ...
std::string_view easeName(Ease ease);

}  // namespace engine
