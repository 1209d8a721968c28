#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// A shake of a position in its x-y plane: jumps in random directions, each turned about
// half a circle from the one before (give or take the randomness), ending where it began.
// The directions come from the world's random source when the shake begins, so a seed
// replays the same shake.
class ShakeTrack final : public TweenTrack {
  public:
    ShakeTrack(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec2 strength)
        : get_(std::move(get)), set_(std::move(set)), strength_(strength) {}

    void begin(const TrackStart& start) override;
    void apply(float progress) override;
    void finish() override { set_(start_); }
    bool setFrom(const TweenValue& value, std::string& problem) override;
    Ease defaultEase() const override { return Ease::Linear; }
    bool oscillates() const override { return true; }

  private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec2 strength_;
    Vec3 start_{};
    bool snapping_ = false;
    std::vector<Vec2> offsets_;  // the start, each shake, the start again
};

}  // namespace engine
