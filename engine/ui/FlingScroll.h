#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace engine {

// How a list the player drags moves: with the finger while it is down, and once thrown it
// glides on and slows down, as lists on a phone do. A list keeps one, tells it the drag, and
// asks it every frame how far to glide.
class FlingScroll {
  public:
    // Movement of the last this many seconds before the release makes the throw.
    static constexpr double kThrowWindow = 0.1;
    // A glide's speed falls to 1/e in this many seconds; it goes about speed × this far.
    static constexpr float kSlowing = 0.325f;
    // Canvas pixels a second below which a glide stops.
    static constexpr float kStopSpeed = 30;

    // A drag began: a glide stops under the finger.
    void grab();
    // The drag moved the list by `distance` in the frame at unscaled `time`.
    void moved(float distance, double time);
    // The finger lifted at `time`: the list glides on with the speed it had.
    void release(double time);
    // How far to glide this frame (0 when it does not); a list that reached its end stops it.
    float glide(float dt);
    // Glides the list one frame through `scrollBy`, which moves it and says how far it went;
    // a list that went nowhere (at its end) stops the glide.
    void glide(float dt, const std::function<float(float)>& scrollBy);
    void stop() { speed_ = 0; }
    bool gliding() const { return speed_ != 0; }

  private:
    std::deque<std::pair<double, float>> recent_;  // (time, distance) of the drag's moves
    float speed_ = 0;
};

}  // namespace engine
