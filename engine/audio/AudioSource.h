#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// A source of sound on a node: its own clip (played, looped, delayed, stopped) and one-shots
// that overlap whatever already sounds. Volume changes, as a fade makes them, reach the own
// clip while it plays; a one-shot keeps the volume it started with, so two effects in quick
// succession each sound at their own level. Disabling the source silences all of it.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
  public:
    // Content path of the source's own clip ("Audio/Bubble"); empty: the source has none.
    const std::string& clip() const { return clip_; }
    void setClip(std::string clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Applies from the next play on: the mixer fixes a voice's pitch when it starts.
    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    // Applies from the next play on.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }

    // Starts the own clip from its beginning; replaces a delayed play. Without a clip,
    // nothing sounds.
    void play();
    // Plays the own clip after `seconds` of real time; replaces what was playing or waiting.
    void playDelayed(float seconds);
    void stop();
    void playOneShot(const std::string& clip, float volumeScale = 1);
    // The own clip sounds or waits to.
    bool isPlaying() const;

  protected:
    void onEnable() override;
    void onUpdate(const FrameTime& time) override;
    void onDisable() override;

  private:
    AudioSystem* audio() const;
    float heardVolume() const { return mute_ ? 0 : volume_; }
    void playOneShotOp(const std::string& clip) { playOneShot(clip); }
    void silence();

    std::string clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;

    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
    float delayLeft_ = -1;  // seconds until a delayed play; negative when none waits
};

}  // namespace engine
