/*
 * Moves a position along straight lines through a list of random offsets from where it began.
 * begin draws the whole list up front, and apply only interpolates in it, so the path does not
 * depend on the frame rate. Until begin has run the list is empty and apply leaves the target
 * alone.
 */
#include "engine/tween/ShakeTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kMaxShakes = 10000;

// 10 a second over 0.25 s is 2.5, rounded to 3. The upper limit is applied while still a float,
// because converting a too large float to int is undefined.
int shakeCount(int vibratoPerSecond, float duration) {
    const float wanted = std::round(static_cast<float>(std::max(vibratoPerSecond, 0)) * duration);
    return std::clamp(static_cast<int>(std::min(wanted, static_cast<float>(kMaxShakes))), 1,
                      kMaxShakes);
}

}  // namespace

void ShakeTrack::begin(const TrackStart& start) {
    start_ = get_();
    snapping_ = start.oscillation.snapping;
    const int shakes = shakeCount(start.oscillation.vibrato, start.duration);
    const float randomness = std::clamp(start.oscillation.randomness, 0.0f, 180.0f);
    Random& random = start.world.random();
    offsets_.assign(1, Vec2{});
    float angle = random.range(0.0f, 360.0f);
    for (int i = 1; i <= shakes; ++i) {
        if (i > 1)
            angle += 180 + random.range(-randomness, randomness);
        // With fade-out, three shakes have sizes 1, 2/3 and 1/3.
        const float size = start.oscillation.fadeOut
                               ? static_cast<float>(shakes + 1 - i) / static_cast<float>(shakes)
                               : 1.0f;
        const float radians = degToRad(angle);
        offsets_.push_back(
            {std::cos(radians) * strength_.x * size, std::sin(radians) * strength_.y * size});
    }
    offsets_.push_back(Vec2{});
}

void ShakeTrack::apply(float progress) {
    const int segments = static_cast<int>(offsets_.size()) - 1;
    if (segments < 1)
        return;
    // An ease that overshoots can pass values outside 0..1, which would index outside the list.
    const float scaled = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(segments);
    // At progress 1 the cap keeps the last segment, with within = 1, which lands on the closing
    // zero offset.
    const int segment = std::min(static_cast<int>(scaled), segments - 1);
    const float within = scaled - static_cast<float>(segment);
    const Vec2 a = offsets_[static_cast<std::size_t>(segment)];
    const Vec2 b = offsets_[static_cast<std::size_t>(segment) + 1];
    const Vec2 offset = a + (b - a) * within;
    Vec3 position{start_.x + offset.x, start_.y + offset.y, start_.z};
    if (snapping_) {
        position.x = std::round(position.x);
        position.y = std::round(position.y);
    }
    set_(position);
}

bool ShakeTrack::setFrom(const TweenValue&, std::string& problem) {
    problem = "a shake starts where its target is";
    return false;
}

}  // namespace engine
