/*
 * Expands a seed into two words of state and maps the generator's 64-bit output onto integer or
 * real ranges. Each draw advances the shared state, so the order of calls decides the numbers.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // splitMix turns different inputs into different outputs, so both words cannot be zero, a
    // state next() would never leave.
    state_[0] = splitMix(x);
    state_[1] = splitMix(x);
}

// xorshift128+
std::uint64_t Random::next() {
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::range(int low, int highExclusive) {
    // An empty range returns without drawing, leaving the sequence where it was.
    if (highExclusive <= low)
        return low;
    // Widened first, as the span between two ints can overflow an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(highExclusive) - low);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r = next();
    while (r >= limit)
        r = next();
    return static_cast<int>(low + static_cast<std::int64_t>(r % span));
}

float Random::range(float low, float highInclusive) {
    if (highInclusive <= low)
        return low;
    // 24 random bits over 2^24 - 1 steps: both ends can come up.
    const double unit = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(low + (highInclusive - low) * unit);
}

}  // namespace engine
