#pragma once

#include <functional>
#include <utility>

namespace engine {

// What a sequence can wait for, with co_await inside an engine::Sequence:
//   co_await engine::waitSeconds(15);
// A sequence resumes in FramePhase::Sequences, except after endOfFrame().

struct NextFrameWait {};
struct SecondsWait {
    float seconds;
    bool unscaled;
};
struct EndOfFrameWait {};
struct UntilWait {
    std::function<bool()> condition;
};

// Resumes in a later frame, never the one it was asked in.
inline NextFrameWait nextFrame() {
    return {};
}
// Resumes in the first frame by which this many seconds of game time (scaled by the time
// scale) have passed; counted from the next frame on, so a wait of 0 s is a wait for the
// next frame.
inline SecondsWait waitSeconds(float seconds) {
    return {seconds, false};
}
// The same on unscaled time: it ends while the game's time scale is 0.
inline SecondsWait waitUnscaledSeconds(float seconds) {
    return {seconds, true};
}
// Resumes in FramePhase::EndOfFrame of the current frame: after this frame's tweens, before
// its deferred destroys. Asked for outside a frame, or at the end of a frame, it resumes at
// the end of the next one.
inline EndOfFrameWait endOfFrame() {
    return {};
}
// Goes on at once if `condition` holds; otherwise checks it once a frame, from the next frame
// on, and resumes in the first frame in which it holds.
inline UntilWait waitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

// The wait a suspended sequence is in, as its runner keeps it.
struct SequenceWait {
    enum class Kind { None, NextFrame, ScaledSeconds, UnscaledSeconds, EndOfFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

}  // namespace engine
