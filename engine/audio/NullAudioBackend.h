#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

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

// Plays nothing and remembers the latest plays: headless runs, CI, scripted runs, tests and
// a game that runs silent (for hours, so the history is bounded). Whoever needs every play
// (the script runner) takes them as they come through a listener. A looping voice sounds
// until stopped; a voice played once is over at once, as no clip's length is known here.
class NullAudioBackend : public AudioBackend {
  public:
    // How many of the latest plays played() keeps.
    static constexpr std::size_t kPlaysKept = 256;
    using PlayListener = std::function<void(const PlayRecord&)>;

    VoiceId play(const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;
    void setListenerVolume(float volume) override { listenerVolume_ = volume; }
    void setPaused(bool paused) override { paused_ = paused; }

    // The latest plays, oldest first; at most kPlaysKept.
    const std::deque<PlayRecord>& played() const { return played_; }
    // Every play since the backend was made, the forgotten ones included.
    std::uint64_t playCount() const { return playCount_; }
    // Called with each play as it happens; an empty listener stops the calls.
    void setPlayListener(PlayListener listener) { listener_ = std::move(listener); }
    float listenerVolume() const { return listenerVolume_; }
    bool paused() const { return paused_; }
    // The volume a playing voice has now (after fades); -1 when it does not sound.
    float voiceVolume(VoiceId voice) const;
    std::size_t voicesPlaying() const { return voices_.size(); }

  private:
    struct Voice {
        float volume = 1;
    };

    std::deque<PlayRecord> played_;
    std::uint64_t playCount_ = 0;
    PlayListener listener_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    float listenerVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
