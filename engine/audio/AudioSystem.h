#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

// The player's own levels (the settings file), on top of what the game asks for. Effects
// are one-shots; clips are what a source plays as its own clip (loops, music).
struct AudioMix {
    float master = 1;
    float effects = 1;
    float clips = 1;
};

// Where a clip's data lies: "Audio/bo" -> a file; an empty path when there is none. The
// lookup reports a clip it cannot find (the world's resources do, once each).
using ClipLookup = std::function<std::filesystem::path(const std::string& clip)>;

// The sound of one world: its backend (the null one until the program installs another), the
// global listener volume and the lookup from clip paths to files. Every voice holds while the
// app is in the background. Reach it through world.system<AudioSystem>().
class AudioSystem : public FrameSystem {
  public:
    enum class Kind { OneShot, OwnClip };

    explicit AudioSystem(World& world);

    std::vector<FramePhase> phases() const override { return {}; }
    void runPhase(FramePhase, const FrameTime&) override {}

    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    void setClipLookup(ClipLookup lookup) { lookup_ = std::move(lookup); }
    void setMix(AudioMix mix);

    // The global listener volume: 0 silences every source, 1 is full. Out-of-range values
    // are clamped.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    // Starts a clip at a volume (0..1) and pitch; 0 when it cannot sound. A clip the lookup
    // does not find plays as nothing.
    VoiceId play(const std::string& clip, float volume, float pitch, bool loop, Kind kind);
    void setVolume(VoiceId voice, float volume, Kind kind);
    void stop(VoiceId voice);
    bool playing(VoiceId voice) const;

  private:
    float mixed(float volume, Kind kind) const;
    void applyListener();

    std::unique_ptr<AudioBackend> backend_;
    bool held_ = false;
    Subscription away_;
    Subscription back_;
    ClipLookup lookup_;
    AudioMix mix_;
    float listenerVolume_ = 1;
};

}  // namespace engine
