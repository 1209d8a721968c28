#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// One sounding clip: a source's own clip or one of its one-shots. 0 means nothing sounds.
using VoiceId = std::uint64_t;

struct PlayRequest {
    std::string clip;            // content path ("Audio/GUI_Select_29"), for records and messages
    std::filesystem::path file;  // where the clip's data lies
    float volume = 1;            // 0..1, before the listener volume
    float pitch = 1;             // playback speed: 0.5 plays an octave lower and twice as long
    bool loop = false;
};

// Where sound goes: the SDL mixer on a device, or nowhere (the null backend, which keeps a
// record for tests). The listener volume multiplies every voice; 0 silences them all.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual VoiceId play(const PlayRequest& request) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool playing(VoiceId voice) const = 0;
    virtual void setListenerVolume(float volume) = 0;
    // Holds every voice where it is (the window was minimised) or lets them go on.
    virtual void setPaused(bool paused) = 0;
    // The output device went away (headphones pulled): go on with the default one. A backend
    // without a device has nothing to do.
    virtual void outputLost() {}
};

}  // namespace engine
