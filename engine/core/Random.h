#pragma once

#include <cstdint>

namespace engine {

// The one seedable random source of the game. Integer ranges exclude the upper bound, real
// ranges include it. The generator and the mapping are our own, so a seed replays the same
// numbers on every platform and standard library.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    int range(int low, int highExclusive);
    float range(float low, float highInclusive);
    float value() { return range(0.0f, 1.0f); }

  private:
    std::uint64_t next();

    std::uint64_t seed_ = 0;
    std::uint64_t state_[2] = {};
};

}  // namespace engine
