/*
 * Plays clips on SDL_mixer channels and lets callers refer to them by voice ids that outlive the
 * channels. play() takes the next id and start() fetches the decoded clip from the chunk cache,
 * finds a channel and notes the voice in channels_; later calls go back from voice to channel
 * through channelOf(). What must survive a lost device (looping requests, listener volume, paused
 * state) is kept beside the mixer, and outputLost() applies it again to the new one.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/StderrCapture.h"

namespace engine {
namespace {

constexpr int kStartChannels = 32;
// Pitches outside this range are moved to its nearer end: 8 plays, and is cached, as 4.
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;

// A volume of 0.5 becomes 64 of the mixer's 128; values outside 0 to 1 are clamped first.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Pitches are cached in hundredths: closer than that nobody hears a difference.
int pitchKey(float pitch) {
    return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100));
}

// The mixer on the default device; false, with the reason in `error`, when none opens.
bool openMixer(std::string& error) {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
        return true;
    error = std::string("no audio device: ") + Mix_GetError();
    return false;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    // Looking for a device, the sound libraries print what they tried and did not find to
    // standard error; that belongs in the log, and only at debug level.
    StderrCapture chatter;
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!initialised)
        error = std::string("no audio: ") + SDL_GetError();
    // The mixer is tried only once the subsystem is up. If it fails, the subsystem is released
    // here, because no backend exists whose destructor would do it.
    const bool opened = initialised && openMixer(error);
    if (initialised && !opened)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    logChatter("audio", chatter.take());
    if (!opened)
        return nullptr;
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->channels_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kStartChannels)), 0);
    return backend;
}

// Channels are halted before their samples are freed, and the chunks go before the mixer that made
// them closes.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    freeChunks();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Forgetting reported_ too means that an unreadable clip is logged again after a change of device.
void SdlAudioBackend::freeChunks() {
    for (auto& [key, c] : chunks_)
        Mix_FreeChunk(c);
    chunks_.clear();
    reported_.clear();
}

// Clips were converted to the lost device's format, so they are read again for the new one.
void SdlAudioBackend::outputLost() {
    Log::warning("the sound device went away; going on with the default one");
    Mix_HaltChannel(-1);
    freeChunks();
    Mix_CloseAudio();
    std::string error;
    StderrCapture chatter;
    const bool opened = openMixer(error);
    logChatter("audio", chatter.take());
    // loops_ is left untouched here, so a later call that does find a device can still start the
    // loops.
    if (!opened) {
        Log::warning(error + "; the game runs silent until a device opens");
        return;
    }
    // Also wipes the old voice ids, so one-shots from the lost device no longer count as playing.
    channels_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kStartChannels)), 0);
    Mix_MasterVolume(mixerVolume(listenerVolume_));
    // start() writes to loops_, so the loop runs over a separate map. A voice that fails to start
    // is thereby dropped from loops_.
    const std::map<VoiceId, PlayRequest> loops = std::move(loops_);
    loops_.clear();
    for (const auto& [voice, request] : loops)
        start(voice, request);
    // Comes after the restarts, since pausing reaches only channels that are already playing.
    if (paused_)
        Mix_Pause(-1);
}

// A pitch is the clip played faster or slower: its samples read as if recorded at
// rate x pitch and converted back to the device's rate.
Mix_Chunk* SdlAudioBackend::resampled(Mix_Chunk* original, float pitch) const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels))
        return nullptr;
    // With a device at 44100 Hz and pitch 1.5 the samples are declared as 66150 Hz; converted to
    // 44100 they shrink to two thirds and so play 1.5 times as fast.
    const int from = std::max(1, static_cast<int>(std::lround(frequency * pitch)));
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), from, format,
                                                 static_cast<Uint8>(channels), frequency);
    if (!stream)
        return nullptr;
    SDL_AudioStreamPut(stream, original->abuf, static_cast<int>(original->alen));
    // Without the flush the stream would hold back the clip's last samples.
    SDL_AudioStreamFlush(stream);
    const int available = SDL_AudioStreamAvailable(stream);
    auto* data = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(std::max(available, 1))));
    const int got = data ? SDL_AudioStreamGet(stream, data, available) : -1;
    SDL_FreeAudioStream(stream);
    if (got <= 0) {
        SDL_free(data);
        return nullptr;
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(data);
        return nullptr;
    }
    // allocated = 1: Mix_FreeChunk releases the samples with SDL_free.
    *chunk = Mix_Chunk{1, data, static_cast<Uint32>(got), MIX_MAX_VOLUME};
    return chunk;
}

// Pitched clips are made from the cached original, fetched by a call to itself with pitch 1; that
// call has key 100 and goes no deeper. The cache owns each chunk returned.
Mix_Chunk* SdlAudioBackend::chunk(const PlayRequest& request) {
    const std::string file = request.file.string();
    const int pitch = pitchKey(request.pitch);
    const auto key = std::make_pair(file, pitch);
    auto it = chunks_.find(key);
    if (it != chunks_.end())
        return it->second;
    Mix_Chunk* made = nullptr;
    if (pitch == 100) {
        made = Mix_LoadWAV(file.c_str());
        if (!made && reported_.insert(file).second)
            Log::warning("sound '" + request.clip + "' (" + file +
                         ") cannot be read: " + Mix_GetError());
    } else if (Mix_Chunk* original = chunk(PlayRequest{request.clip, request.file, 1, 1, false})) {
        made = resampled(original, static_cast<float>(pitch) / 100.0f);
    }
    // Failures are stored as null as well, so the file is not read again at every play.
    chunks_[key] = made;
    return made;
}

// An id is used up only when the sound starts; 0 tells the caller that nothing plays.
VoiceId SdlAudioBackend::play(const PlayRequest& request) {
    const VoiceId voice = nextVoice_;
    if (!start(voice, request))
        return 0;
    ++nextVoice_;
    return voice;
}

bool SdlAudioBackend::start(VoiceId voice, const PlayRequest& request) {
    Mix_Chunk* c = chunk(request);
    if (!c)
        return false;
    const int loops = request.loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, c, loops);
    // No free channel: double the count (32 to 64) and try once more. channels_ grows with it so
    // that the new index is valid.
    if (channel < 0) {
        const int more = Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2);
        channels_.resize(static_cast<std::size_t>(more), 0);
        channel = Mix_PlayChannel(-1, c, loops);
    }
    if (channel < 0)
        return false;
    Mix_Volume(channel, mixerVolume(request.volume));
    // Overwrites the voice that last used the channel, which has ended by now.
    channels_[static_cast<std::size_t>(channel)] = voice;
    if (request.loop)
        loops_[voice] = request;
    return true;
}

// A finished voice stays in channels_ until its channel is reused, hence the question to the
// mixer. Voice 0 is refused first because it marks unused channels and would match one.
int SdlAudioBackend::channelOf(VoiceId voice) const {
    if (voice == 0)
        return -1;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch] == voice)
            return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    }
    return -1;
}

void SdlAudioBackend::stop(VoiceId voice) {
    // Forgotten even if no channel sounds, or outputLost() would bring the stopped loop back.
    loops_.erase(voice);
    const int channel = channelOf(voice);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
    // The stored request follows the volume, so a loop restarted on a new device is as loud as it
    // was last set.
    if (auto loop = loops_.find(voice); loop != loops_.end())
        loop->second.volume = volume;
    const int channel = channelOf(voice);
    if (channel >= 0)
        Mix_Volume(channel, mixerVolume(volume));
}

bool SdlAudioBackend::playing(VoiceId voice) const {
    return channelOf(voice) >= 0;
}

void SdlAudioBackend::setListenerVolume(float volume) {
    listenerVolume_ = volume;
    Mix_MasterVolume(mixerVolume(volume));
}

void SdlAudioBackend::setPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
