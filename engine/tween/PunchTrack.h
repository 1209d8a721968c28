#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// The share of the punch vector a punch shows at time share t (0..1): out to the full punch,
// then `vibrato` swings back and forth of falling size, each swing past the start reaching
// `elasticity` of the swing before it, and exactly back at the start at t = 1.
float punchShape(float t, int vibrato, float elasticity);

// A punch of a 3-D value (scale or position): a kick by a vector that springs back.
class PunchTrack final : public TweenTrack {
  public:
    PunchTrack(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch)
        : get_(std::move(get)), set_(std::move(set)), punch_(punch) {}

    void begin(const TrackStart& start) override;
    void apply(float progress) override;
    void finish() override { set_(start_); }
    bool setFrom(const TweenValue& value, std::string& problem) override;
    Ease defaultEase() const override { return Ease::Linear; }
    bool oscillates() const override { return true; }

  private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 punch_;
    Vec3 start_{};
    int vibrato_ = 0;
    float elasticity_ = 0;
};

}  // namespace engine
