/*
 * Turns a component's play, stop, fade and mute calls into voices held by the world's AudioSystem.
 * The own clip has at most one voice at a time, kept in voice_, while overlapping one-shots gather
 * in oneShots_ until onUpdate finds them over. delayLeft_ doubles as state: zero or more means a
 * delayed play waits, and onUpdate counts it down into play(). Disabling stops the own clip and
 * the one-shots and cancels the wait.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

const ComponentType& AudioSource::Type() {
    static const ComponentType type = describe<AudioSource>("AudioSource")
                                          .field("clip", &AudioSource::clip_)
                                          .field("volume", &AudioSource::volume_)
                                          .field("pitch", &AudioSource::pitch_)
                                          .field("loop", &AudioSource::loop_)
                                          .field("mute", &AudioSource::mute_)
                                          .field("playOnAwake", &AudioSource::playOnAwake_)
                                          .op("Play", &AudioSource::play)
                                          .op("PlayDelayed", &AudioSource::playDelayed)
                                          .op("Stop", &AudioSource::stop)
                                          .op("PlayOneShot", &AudioSource::playOneShotOp);
    return type;
}
ENGINE_REGISTER_COMPONENT(AudioSource);

AudioSystem* AudioSource::audio() const {
    World* w = world();
    // Null while the component has no world, so callers test the result before using it.
    return w ? &w->system<AudioSystem>() : nullptr;
}

void AudioSource::setVolume(float volume) {
    // std::clamp would let NaN through, so a value that is not finite becomes 0; infinity goes
    // silent too rather than to full.
    volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (AudioSystem* a = audio())
        a->setVolume(voice_, heardVolume(), AudioSystem::Kind::OwnClip);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    AudioSystem* a = audio();
    if (!a)
        return;
    a->setVolume(voice_, heardVolume(), AudioSystem::Kind::OwnClip);
    if (mute_) {
        // A one-shot's starting volume is not stored, so unmuting raises only the own clip; shots
        // muted here stay at 0 until they end.
        for (VoiceId shot : oneShots_)
            a->setVolume(shot, 0, AudioSystem::Kind::OneShot);
    }
}

void AudioSource::play() {
    AudioSystem* a = audio();
    if (!a || !isActiveAndEnabled())
        return;
    // Cancelling the wait keeps onUpdate from starting the clip a second time.
    delayLeft_ = -1;
    a->stop(voice_);
    voice_ = 0;
    if (!clip_.empty())
        voice_ = a->play(clip_, heardVolume(), pitch_, loop_, AudioSystem::Kind::OwnClip);
}

void AudioSource::playDelayed(float seconds) {
    if (!isActiveAndEnabled())
        return;
    if (AudioSystem* a = audio())
        a->stop(voice_);
    voice_ = 0;
    // 0 still counts as waiting, so playDelayed(0) starts at the next onUpdate, not at once.
    delayLeft_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

void AudioSource::stop() {
    delayLeft_ = -1;
    if (AudioSystem* a = audio())
        a->stop(voice_);
    voice_ = 0;
}

void AudioSource::playOneShot(const std::string& clip, float volumeScale) {
    AudioSystem* a = audio();
    if (!a || !isActiveAndEnabled() || clip.empty())
        return;
    // The two levels multiply: volume 0.5 with a scale of 0.4 starts the shot at 0.2.
    const float volume = heardVolume() * std::clamp(volumeScale, 0.0f, 1.0f);
    const VoiceId shot = a->play(clip, volume, pitch_, false, AudioSystem::Kind::OneShot);
    if (shot != 0)
        oneShots_.push_back(shot);
}

bool AudioSource::isPlaying() const {
    if (delayLeft_ >= 0)
        return true;
    const AudioSystem* a = audio();
    return a && a->playing(voice_);
}

void AudioSource::onEnable() {
    if (playOnAwake_)
        play();
}

// Delays count real time: a paused game (time scale 0) still lets a waiting sound start, as
// the mixer keeps its own clock.
void AudioSource::onUpdate(const FrameTime& time) {
    AudioSystem* a = audio();
    if (!a)
        return;
    // Runs before the delay check so that finished shots are dropped even when nothing waits.
    std::erase_if(oneShots_, [a](VoiceId shot) { return !a->playing(shot); });
    if (delayLeft_ < 0)
        return;
    delayLeft_ -= time.unscaledDt;
    if (delayLeft_ <= 0)
        play();
}

void AudioSource::onDisable() {
    silence();
}

void AudioSource::silence() {
    stop();
    if (AudioSystem* a = audio()) {
        for (VoiceId shot : oneShots_)
            a->stop(shot);
    }
    oneShots_.clear();
}

}  // namespace engine
