/*
 * Runs the SDL backend on SDL's dummy driver, so voices and clip loading are exercised without a
 * sound device. Each test opens its own backend and writes a short WAV file, built by hand from a
 * header and computed samples. The playing tests loop the clip, so a voice cannot end by itself
 * before it is checked.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes the lowest byte first, as WAV requires, whatever the machine's own order: 0x01020304 goes
// out as 04 03 02 01.
void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

// A quarter second of a 440 Hz tone as 16-bit mono PCM.
fs::path writeTone() {
    // Test cases run as separate processes at once: each writes its own file.
    const fs::path file =
        fs::temp_directory_path() / ("casebook_test_tone_" + std::to_string(::getpid()) + ".wav");
    constexpr std::uint32_t kRate = 22050;
    // The division drops the half: 22050 / 4 gives 5512 samples, so 11024 bytes of data.
    std::vector<std::int16_t> samples(kRate / 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / kRate));
    std::ofstream out(file, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes up to and including itself: 36 more header bytes, then
    // the samples.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return file;
}

class SdlAudioOnDummyDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL picks its driver when audio is opened, so this has to be set before open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::setStderrEnabled(false);
        Log::clear();
        std::string error;
        backend_ = SdlAudioBackend::open(error);
        ASSERT_TRUE(backend_) << error;
        tone_ = writeTone();
    }
    void TearDown() override {
        // The backend closes first, so the file is removed only when no voice can be using it.
        backend_.reset();
        fs::remove(tone_);
        Log::setStderrEnabled(true);
    }

    std::unique_ptr<SdlAudioBackend> backend_;
    fs::path tone_;
};

TEST_F(SdlAudioOnDummyDevice, PlaysOverlappingVoicesAndStopsThemOneByOne) {
    const VoiceId looped = backend_->play(PlayRequest{"Audio/tone", tone_, 1, 1, true});
    const VoiceId slow = backend_->play(PlayRequest{"Audio/tone", tone_, 0.5f, 0.45f, true});
    ASSERT_NE(looped, 0u);
    ASSERT_NE(slow, 0u);
    EXPECT_NE(looped, slow);
    EXPECT_TRUE(backend_->playing(looped));
    EXPECT_TRUE(backend_->playing(slow));
    backend_->setVolume(slow, 0.1f);
    backend_->stop(looped);
    EXPECT_FALSE(backend_->playing(looped));
    EXPECT_TRUE(backend_->playing(slow));
}

TEST_F(SdlAudioOnDummyDevice, MoreVoicesThanChannelsStillAllSound) {
    std::vector<VoiceId> voices;
    // None of these loops ends by itself, so a voice found silent below would have been cut off to
    // make room for another.
    for (int i = 0; i < 40; ++i)
        voices.push_back(backend_->play(PlayRequest{"Audio/tone", tone_, 1, 1, true}));
    for (VoiceId v : voices)
        EXPECT_TRUE(backend_->playing(v));
}

TEST_F(SdlAudioOnDummyDevice, AnUnreadableClipIsLoggedOnceAndPlaysAsNothing) {
    const PlayRequest broken{"Audio/broken", "/no/such/clip.wav", 1, 1, false};
    // Voice id 0 stands for no voice, which is why playing(0) is false below.
    EXPECT_EQ(backend_->play(broken), 0u);
    EXPECT_EQ(backend_->play(broken), 0u);
    EXPECT_EQ(Log::count("sound 'Audio/broken'"), 1u);
    EXPECT_FALSE(backend_->playing(0));
}

}  // namespace
}  // namespace engine
