#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer on the default output device, reopened when it goes away. Each voice has
// a mixer channel; the channel count grows when every channel sounds. Clips are decoded once per
// pitch (a pitch other than 1 is the clip resampled), and a clip that cannot be read is logged
// once.
class SdlAudioBackend : public AudioBackend {
  public:
    // Null, with the reason in `error`, when no device opens.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId play(const PlayRequest& request) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;
    void setListenerVolume(float volume) override;
    void setPaused(bool paused) override;
    // Closes the lost device and opens the default one; the loops that were sounding start
    // again on it (their voices keep their ids), one-shots are not replayed.
    void outputLost() override;

  private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunk(const PlayRequest& request);
    Mix_Chunk* resampled(Mix_Chunk* original, float pitch) const;
    int channelOf(VoiceId voice) const;

    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;  // null remembers a failure
    std::set<std::string> reported_;
    void freeChunks();
    // Plays the request as `voice`; false when it cannot sound.
    bool start(VoiceId voice, const PlayRequest& request);

    std::vector<VoiceId> channels_;         // the voice each mixer channel last started
    std::map<VoiceId, PlayRequest> loops_;  // what each looping voice plays
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
    float listenerVolume_ = 1;
};

}  // namespace engine
