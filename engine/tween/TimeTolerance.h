#pragma once

namespace engine {

// Whether `elapsed` seconds, summed from frame lengths, have reached `target`. Frame lengths
// such as 1/60 s are not exact in binary, so a sum of them can fall a hair short of the
// whole number it stands for; the tolerance (one millionth, relative, plus one microsecond)
// keeps a 15 s wait at 60 frames a second ending on frame 900, not 901.
inline bool timeReached(double elapsed, double target) {
    return elapsed >= target - (1e-6 + 1e-6 * target);
}

}  // namespace engine
