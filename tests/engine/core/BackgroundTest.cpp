/*
 * Takes a world to the background and back, and checks that time, sound and input stop and resume
 * without a jump.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(AppBackground, TheWorldStandsStillAwayAndItsFirstFrameBackIsOneFrameLong) {
    Log::setStderrEnabled(false);
    World world;
    auto sound = std::make_unique<NullAudioBackend>();
    // The world takes ownership of the backend, so a plain pointer is kept to look at its state.
    NullAudioBackend* audio = sound.get();
    world.system<AudioSystem>().setBackend(std::move(sound));
    int away = 0, back = 0;
    const Subscription leaving(world.enteringBackground, [&] { ++away; });
    const Subscription returning(world.returnedToForeground, [&] { ++back; });
    world.step(0.5f);
    const FrameTime before = world.time();

    world.input().pressKey(Key::Space);  // pressed before the app went away: seen after
    world.enterBackground();
    // A repeated call changes nothing: the counters at the end still expect one announcement each
    // way.
    world.enterBackground();
    EXPECT_TRUE(world.inBackground());
    EXPECT_TRUE(audio->paused());
    world.input().pressBack();  // while away: dropped
    // Steps taken while away advance neither the frame number nor the clock.
    for (int i = 0; i < 10; ++i)
        world.step(1);
    EXPECT_EQ(world.time().frame, before.frame);
    EXPECT_EQ(world.time().unscaledTime, before.unscaledTime);

    world.enterForeground();
    world.enterForeground();
    EXPECT_FALSE(audio->paused());
    // The 30 seconds are replaced by kFrameAfterReturn; the following step of 0.05 passes
    // unchanged.
    world.step(30);  // the time a clock would have measured while away
    EXPECT_FLOAT_EQ(world.time().unscaledDt, World::kFrameAfterReturn);
    EXPECT_TRUE(world.input().keyPressed(Key::Space));
    EXPECT_FALSE(world.input().backPressed());
    // The return itself delivers a Cancel, so a touch held when the app left does not stay down.
    ASSERT_EQ(world.input().pointerEvents().size(), 1u);
    EXPECT_EQ(world.input().pointerEvents()[0].type, PointerEvent::Type::Cancel);
    world.step(0.05f);
    EXPECT_FLOAT_EQ(world.time().unscaledDt, 0.05f) << "only the first frame back is cut";
    EXPECT_EQ(away, 1);
    EXPECT_EQ(back, 1);
    Log::setStderrEnabled(true);
}

}  // namespace
}  // namespace engine
