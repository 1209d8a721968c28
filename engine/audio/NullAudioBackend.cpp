/*
 * Keeps a bounded history of plays and tracks only looping voices, so a voice played once gets an
 * id but never counts as playing.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

VoiceId NullAudioBackend::play(const PlayRequest& request) {
    const PlayRecord record{request.clip, request.volume, request.pitch, request.loop,
                            listenerVolume_};
    ++playCount_;
    // Runs before the play joins played_, though playCount() already includes it.
    if (listener_)
        listener_(record);
    // Play 257 drops the first, holding the history at 256.
    if (played_.size() == kPlaysKept)
        played_.pop_front();
    played_.push_back(record);
    const VoiceId voice = nextVoice_++;
    if (request.loop)
        voices_[voice] = Voice{request.volume};
    return voice;
}

void NullAudioBackend::stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end())
        it->second.volume = volume;
}

bool NullAudioBackend::playing(VoiceId voice) const {
    return voices_.count(voice) > 0;
}

float NullAudioBackend::voiceVolume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.0f : it->second.volume;
}

}  // namespace engine
