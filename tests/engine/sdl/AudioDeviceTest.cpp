#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/StderrCapture.h"

namespace engine {
namespace {

TEST(StderrCapture, TakesWhatWasWrittenAndGivesStandardErrorBack) {
    testing::internal::CaptureStderr();
    std::string taken;
    {
        StderrCapture capture;
        ::write(STDERR_FILENO, "library chatter\n", 16);
        std::fputs("more chatter\n", stderr);
        taken = capture.take();
        std::fputs("after\n", stderr);
    }
    EXPECT_EQ(taken, "library chatter\nmore chatter\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
}

// The ALSA library reports every device it could not find on standard error by itself; on a
// machine without a sound card that is a screenful before the game's first line.
TEST(SdlAudioDevice, WhatTheSoundLibrariesPrintGoesToTheLogNotTheTerminal) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    Log::clear();
    Log::setStderrEnabled(false);
    testing::internal::CaptureStderr();
    std::string error;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::open(error);
    const std::string printed = testing::internal::GetCapturedStderr();
    device.reset();
    Log::setStderrEnabled(true);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
    for (const LogLine& line : Log::lines()) {
        if (line.text.find("ALSA lib") != std::string::npos) {
            EXPECT_EQ(line.level, LogLevel::Debug) << line.text;
        }
    }
}

}  // namespace
}  // namespace engine
