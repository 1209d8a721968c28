#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// What the null backend was asked to play.
struct PlayRecord {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float listenerVolume = 1;  // at the moment of the play
    bool listenerMuted() const { return listenerVolume <= 0; }
    bool audible() const { return volume > 0 && listenerVolume > 0; }
};

// Plays nothing and remembers everything: headless runs, CI, scripted runs and tests. A
// looping voice sounds until stopped; a voice played once is over at once, as no clip's
// length is known here.
class NullAudioBackend : public AudioBackend {
  public:
    VoiceId play(const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;
    void setListenerVolume(float volume) override { listenerVolume_ = volume; }
    void setPaused(bool paused) override { paused_ = paused; }

    const std::vector<PlayRecord>& played() const { return played_; }
    float listenerVolume() const { return listenerVolume_; }
    bool paused() const { return paused_; }
    // The volume a playing voice has now (after fades); -1 when it does not sound.
    float voiceVolume(VoiceId voice) const;
    std::size_t voicesPlaying() const { return voices_.size(); }

  private:
    struct Voice {
        float volume = 1;
    };

    std::vector<PlayRecord> played_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    float listenerVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
