/*
 * Drives an AudioSource component against a NullAudioBackend, which records plays instead of
 * making sound. The fixture gives the backend to the world's AudioSystem and keeps a pointer to
 * it, so a test can act on the source and then read back the recorded clip, volume, pitch and
 * loop, or the number of voices still playing. Delays only run out when a test steps the world.
 * The layout test at the end needs no world and checks the component's declared fields and
 * operations.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

class AudioSourceOnNullBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        // The log is shared by the whole process, so lines from an earlier test would otherwise
        // add to the counts taken here.
        Log::clear();
        auto owned = std::make_unique<NullAudioBackend>();
        // Taken before the move, because afterwards the audio system owns the backend and owned is
        // empty.
        backend_ = owned.get();
        audio().setBackend(std::move(owned));
        node_ = world_.createNode("SoundManager");
        source_ = node_->addComponent<AudioSource>();
        // One frame passes first, so tests act on a source that has already started.
        world_.step(kDt);
    }
    void TearDown() override { Log::setStderrEnabled(true); }

    AudioSystem& audio() { return world_.system<AudioSystem>(); }
    const std::deque<PlayRecord>& played() const { return backend_->played(); }
    // Steps whole frames at 60 a second. Adding 0.5 before the cast rounds to the nearest frame,
    // so 0.4 s is 24 frames even if the float product falls just short of 24.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            world_.step(kDt);
    }

    World world_;
    // Borrowed pointers: the objects belong to world_ and its systems, and must not be deleted
    // here.
    NullAudioBackend* backend_ = nullptr;
    Node* node_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceOnNullBackend, OneShotsOverlapEachAtTheVolumeSetBeforeIt) {
    source_->setVolume(0.8f);
    source_->playOneShot("Audio/GUI_Select_29");
    source_->setVolume(0.5f);
    source_->playOneShot("Audio/arrowclick");
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played()[0].clip, "Audio/GUI_Select_29");
    // The volume is fixed when the play is made: the later change to 0.5 leaves this record at
    // 0.8.
    EXPECT_FLOAT_EQ(played()[0].volume, 0.8f);
    EXPECT_EQ(played()[1].clip, "Audio/arrowclick");
    EXPECT_FLOAT_EQ(played()[1].volume, 0.5f);
    EXPECT_FALSE(played()[1].loop);
}

// A silent game plays for hours: the backend keeps its latest plays, and a listener hears
// every one.
TEST_F(AudioSourceOnNullBackend, TheRecordingKeepsTheLatestPlaysAndTheListenerHearsAll) {
    std::size_t heard = 0;
    backend_->setPlayListener([&heard](const PlayRecord&) { ++heard; });
    // With N plays kept, 3N + 5 are made, so the oldest record left is number 2N + 5 and the
    // newest is 3N + 4.
    const std::size_t plays = NullAudioBackend::kPlaysKept * 3 + 5;
    for (std::size_t i = 0; i < plays; ++i)
        source_->playOneShot("Audio/click" + std::to_string(i));
    EXPECT_EQ(heard, plays);
    EXPECT_EQ(backend_->playCount(), plays);
    ASSERT_EQ(played().size(), NullAudioBackend::kPlaysKept);
    EXPECT_EQ(played().front().clip,
              "Audio/click" + std::to_string(plays - NullAudioBackend::kPlaysKept));
    EXPECT_EQ(played().back().clip, "Audio/click" + std::to_string(plays - 1));
    // An empty listener switches the callback off, so the next play leaves heard as it was.
    backend_->setPlayListener({});
    source_->playOneShot("Audio/click");
    EXPECT_EQ(heard, plays);
}

TEST_F(AudioSourceOnNullBackend, TheListenerVolumeSilencesEverySourceUntilRestored) {
    audio().setListenerVolume(0);
    source_->playOneShot("Audio/bo");
    EXPECT_FLOAT_EQ(backend_->listenerVolume(), 0);
    audio().setListenerVolume(1);
    source_->playOneShot("Audio/bo");
    ASSERT_EQ(played().size(), 2u);
    // Each record holds the listener state of its own moment, so the first stays muted after the
    // volume is restored.
    EXPECT_TRUE(played()[0].listenerMuted());
    EXPECT_FALSE(played()[0].audible());
    EXPECT_FALSE(played()[1].listenerMuted());
    EXPECT_TRUE(played()[1].audible());
    // Values above the range are clamped: 7 reads back as 1.
    audio().setListenerVolume(7);
    EXPECT_FLOAT_EQ(audio().listenerVolume(), 1);
}

TEST_F(AudioSourceOnNullBackend, TheOwnClipLoopsUntilStoppedAndNoClipMeansSilence) {
    source_->play();
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(source_->isPlaying());

    source_->setClip("Audio/Bubble");
    source_->setLoop(true);
    source_->setPitch(0.45f);
    source_->play();
    ASSERT_EQ(played().size(), 1u);
    EXPECT_TRUE(played()[0].loop);
    EXPECT_FLOAT_EQ(played()[0].pitch, 0.45f);
    EXPECT_TRUE(source_->isPlaying());
    source_->play();  // again: the clip restarts, it does not double
    EXPECT_EQ(backend_->voicesPlaying(), 1u);
    source_->stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(backend_->voicesPlaying(), 0u);
}

TEST_F(AudioSourceOnNullBackend, VolumeChangesReachTheOwnClipWhilePlaying) {
    source_->setClip("Audio/Bubble");
    source_->setLoop(true);
    // A play at volume zero still takes a voice, which gives the later volume changes something to
    // act on.
    source_->setVolume(0);
    source_->play();
    ASSERT_EQ(backend_->voicesPlaying(), 1u);
    // Relies on the null backend numbering its voices from 1, this being the first play on a new
    // backend.
    const VoiceId voice = 1;
    source_->setVolume(0.25f);
    EXPECT_FLOAT_EQ(backend_->voiceVolume(voice), 0.25f);
    source_->setMute(true);
    EXPECT_FLOAT_EQ(backend_->voiceVolume(voice), 0);
    // Muting overrides the volume without overwriting it, so 0.25 comes back.
    source_->setMute(false);
    EXPECT_FLOAT_EQ(backend_->voiceVolume(voice), 0.25f);
}

TEST_F(AudioSourceOnNullBackend, DelayedPlayWaitsRealTimeEvenWhilePaused) {
    source_->setClip("Audio/BubbleMenu");
    // Scaled time now stands still, so the delay can only run out on unscaled time.
    world_.setTimeScale(0);
    source_->playDelayed(0.5f);
    // A play that is still waiting already counts as playing, though the backend has not heard of
    // it.
    EXPECT_TRUE(source_->isPlaying());
    seconds(0.4f);
    EXPECT_TRUE(played().empty());
    // 24 + 12 frames make 0.6 s, past the 0.5 s delay.
    seconds(0.2f);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "Audio/BubbleMenu");
}

TEST_F(AudioSourceOnNullBackend, PlayingAtOnceReplacesADelayedPlay) {
    source_->setClip("Audio/BubbleMenu");
    source_->setLoop(true);
    source_->playDelayed(10);
    source_->play();
    // Runs past the ten second delay: a delayed play that was still pending would appear as a
    // second record.
    seconds(11);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(AudioSourceOnNullBackend, AMutedSourcePlaysAtVolumeZero) {
    source_->setMute(true);
    source_->playOneShot("Audio/bo");
    ASSERT_EQ(played().size(), 1u);
    EXPECT_FLOAT_EQ(played()[0].volume, 0);
    EXPECT_FALSE(played()[0].audible());
}

TEST_F(AudioSourceOnNullBackend, DisablingTheNodeSilencesTheSourceAndBlocksPlays) {
    source_->setClip("Audio/Bubble");
    source_->setLoop(true);
    source_->play();
    node_->setActive(false);
    EXPECT_EQ(backend_->voicesPlaying(), 0u);
    source_->playOneShot("Audio/bo");
    source_->play();
    // Only the play from before the node was deactivated is on record; the two calls after it add
    // nothing.
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(AudioSourceOnNullBackend, AMissingClipIsLoggedOnceAndPlaysAsNothing) {
    namespace fs = std::filesystem;
    const fs::path content = fs::temp_directory_path() / "casebook_audio_content";
    fs::create_directories(content / "audio" / "Audio");
    // The lookup only has to find this file, so its content need not be a playable sound.
    std::ofstream(content / "audio" / "Audio" / "bo.wav") << "RIFF";
    const Resources resources(content, content / "generated");
    audio().setClipLookup([&resources](const std::string& clip) {
        // An empty path tells the audio system that the clip was not found.
        return resources.findSound(clip).value_or(fs::path());
    });
    source_->playOneShot("Audio/NoSuchSound");
    source_->playOneShot("Audio/NoSuchSound");
    source_->playOneShot("Audio/bo");
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "Audio/bo");
    EXPECT_EQ(Log::count("sound not found: Audio/NoSuchSound"), 1u);
    // The lookup refers to the local resources object, so it is taken out before that object goes
    // away.
    audio().setClipLookup({});
    fs::remove_all(content);
}

TEST_F(AudioSourceOnNullBackend, ThePlayersLevelsScaleEffectsClipsAndTheListener) {
    audio().setMix(AudioMix{0.5f, 0.5f, 0.25f});
    source_->playOneShot("Audio/bo");
    source_->setClip("Audio/Bubble");
    source_->play();
    ASSERT_EQ(played().size(), 2u);
    // The one-shot and the own clip follow different levels, and the listener's 0.5 is kept apart
    // from both: folded in, the records would read 0.25 and 0.125.
    EXPECT_FLOAT_EQ(played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(played()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(backend_->listenerVolume(), 0.5f);
}

TEST(AudioSourceLayout, DeclaresItsFieldsAndOperations) {
    const ComponentType& type = AudioSource::Type();
    for (const char* field : {"clip", "volume", "pitch", "loop", "mute", "playOnAwake"})
        EXPECT_TRUE(type.findField(field)) << field;
    for (const char* op : {"Play", "PlayDelayed", "Stop", "PlayOneShot"})
        EXPECT_TRUE(type.findOp(op)) << op;
    // Compares addresses: the registry must hand out the very same type object.
    EXPECT_EQ(ComponentRegistry::find("AudioSource"), &type);
}

}  // namespace
}  // namespace engine
