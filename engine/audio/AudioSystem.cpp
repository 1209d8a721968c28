/*
 * Passes requests from sources on to the backend: play finds the clip's file, scales the volume by
 * the player's mix and returns the backend's voice number, which later calls use. The master level
 * travels in the listener volume, while the effects and clips levels are multiplied into each
 * voice. Listener level and hold state are kept here too, so a newly installed backend can be
 * brought up to date.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

float unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

AudioSystem::AudioSystem(World& world)
    : backend_(std::make_unique<NullAudioBackend>()),
      held_(world.inBackground()),
      away_(world.enteringBackground,
            [this] {
                held_ = true;
                backend_->setPaused(true);
            }),
      back_(world.returnedToForeground, [this] {
          held_ = false;
          backend_->setPaused(false);
      }) {}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    applyListener();
    if (held_)
        backend_->setPaused(true);
}

void AudioSystem::setMix(AudioMix mix) {
    // Voices already sounding keep their old effects or clips level until their next setVolume;
    // the master level reaches them at once.
    mix_ = AudioMix{unit(mix.master), unit(mix.effects), unit(mix.clips)};
    applyListener();
}

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = unit(volume);
    applyListener();
}

void AudioSystem::applyListener() {
    backend_->setListenerVolume(listenerVolume_ * mix_.master);
}

float AudioSystem::mixed(float volume, Kind kind) const {
    // A one-shot at 0.8 with effects at 0.5 gives 0.4.
    return unit(volume) * (kind == Kind::OneShot ? mix_.effects : mix_.clips);
}

VoiceId AudioSystem::play(const std::string& clip, float volume, float pitch, bool loop,
                          Kind kind) {
    PlayRequest request{clip, {}, mixed(volume, kind), pitch, loop};
    if (lookup_) {
        request.file = lookup_(clip);
        if (request.file.empty())
            return 0;
    }
    return backend_->play(request);
}

void AudioSystem::setVolume(VoiceId voice, float volume, Kind kind) {
    if (voice != 0)
        backend_->setVolume(voice, mixed(volume, kind));
}

void AudioSystem::stop(VoiceId voice) {
    if (voice != 0)
        backend_->stop(voice);
}

bool AudioSystem::playing(VoiceId voice) const {
    return voice != 0 && backend_->playing(voice);
}

}  // namespace engine
