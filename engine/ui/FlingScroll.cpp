/*
 * Turns the drag distances of the last kThrowWindow seconds into a speed, then hands that speed
 * out frame by frame as shrinking distances until it falls below kStopSpeed and becomes exactly 0.
 */
#include "engine/ui/FlingScroll.h"

#include <cmath>

namespace engine {

void FlingScroll::grab() {
    speed_ = 0;
    recent_.clear();
}

void FlingScroll::moved(float distance, double time) {
    recent_.emplace_back(time, distance);
    while (!recent_.empty() && recent_.front().first < time - kThrowWindow)
        recent_.pop_front();
}

// A finger that stopped before it lifted throws nothing.
void FlingScroll::release(double time) {
    float distance = 0;
    for (const auto& [at, moved] : recent_) {
        if (at >= time - kThrowWindow)
            distance += moved;
    }
    recent_.clear();
    // The divisor is the whole window, however little of it the moves cover: 20 pixels give 200 a
    // second, while 2 give 20, under kStopSpeed, so nothing glides.
    speed_ = distance / static_cast<float>(kThrowWindow);
    if (std::fabs(speed_) < kStopSpeed)
        speed_ = 0;
}

float FlingScroll::glide(float dt) {
    if (speed_ == 0 || dt <= 0)
        return 0;
    const float distance = speed_ * dt;
    speed_ *= std::exp(-dt / kSlowing);
    if (std::fabs(speed_) < kStopSpeed)
        speed_ = 0;
    return distance;
}

void FlingScroll::glide(float dt, const std::function<float(float)>& scrollBy) {
    const float distance = glide(dt);
    if (distance != 0 && scrollBy(distance) == 0)
        stop();
}

}  // namespace engine
