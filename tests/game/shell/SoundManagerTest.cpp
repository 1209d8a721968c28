/*
 * Checks the sound manager through the silent backend, whose record of each play holds the clip,
 * volume, pitch and loop flag. Set-up opens a real screen, takes the manager from its static
 * instance and marks the record, so recent() starts out empty. Fades change a source after its
 * play was recorded, so the tests for them step time and read the source itself.
 */
#include "game/shell/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/sequence/SequenceSystem.h"
#include "tests/game/shell/GameFixture.h"

namespace game {
namespace {

class SoundManagerTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        open("000_Tool");
        manager = SoundManager::instance.get();
        ASSERT_NE(manager, nullptr);
        // Marked after the screen has opened, so a sound played while opening is not counted.
        markSounds();
    }

    // Needs at least one play since the mark, as back() on an empty vector is undefined. It
    // returns a copy because recent() gives a temporary.
    engine::PlayRecord last() const { return recent().back(); }

    SoundManager* manager = nullptr;
};

// Holds a pointer to a member function, so one loop can run every effect without a manager being
// named in the table.
struct Effect {
    void (SoundManager::*play)();
    const char* clip;
    float volume;
};

// Every effect with its clip and the volume it plays at.
const Effect kEffects[] = {
    {&SoundManager::ButtonClickSound, "Audio/GUI_Select_29", 0.8f},
    {&SoundManager::BigLevelMenu, "Audio/GUI_Select_29", 1},
    {&SoundManager::ArrowClickSound, "Audio/arrowclick", 0.5f},
    {&SoundManager::CtnSound, "Audio/arrowclick", 0.3f},
    {&SoundManager::TapSound, "Audio/GUI_Notification 08", 1},
    {&SoundManager::GetLoveSound, "Audio/bo", 1},
    {&SoundManager::FinishCoinGet, "Audio/bo", 1},
    {&SoundManager::SpecialStar, "Audio/se_tovamelo_system46", 1},
    {&SoundManager::Share, "Audio/CameraShutter_0", 1},
    {&SoundManager::ReportCorrectSound, "Audio/reportCorrect", 1},
    {&SoundManager::ReportWrongSound, "Audio/reportWrong", 1},
    {&SoundManager::UseToolSound, "Audio/gameClickTool", 1},
    {&SoundManager::GameUseToolSound, "Audio/GameUseTool", 1},
    {&SoundManager::BuyToolSound, "Audio/GetTool", 1},
    {&SoundManager::EquipTool, "Audio/Equip", 1},
    {&SoundManager::CancelToolSound, "Audio/gameCancelTool", 1},
    {&SoundManager::BagOpen, "Audio/bagOpen", 1},
    {&SoundManager::BagClose, "Audio/bagClose", 1},
    {&SoundManager::GetCardSound, "Audio/GetCard", 1},
    {&SoundManager::ChapterAnim, "Audio/ChapterAnim", 0.6f},
    {&SoundManager::Transition, "Audio/GUI_Swipe 09", 1},
    {&SoundManager::TransitionClose, "Audio/transition001", 1},
    {&SoundManager::TransitionText, "Audio/GUI_Scroll Sound 7", 1},
    {&SoundManager::TransitionS, "Audio/Success", 1},
    {&SoundManager::TransitionF, "Audio/failure", 1},
    {&SoundManager::NoteSelect, "Audio/note2", 1},
    {&SoundManager::NextPage, "Audio/sfx-paperflip4", 1},
    {&SoundManager::CoinGet, "Audio/ding2", 1},
};

TEST_F(SoundManagerTest, EveryEffectPlaysItsClipOnceAtItsVolume) {
    for (const Effect& effect : kEffects) {
        // A new mark for each effect makes the expected count 1 every time.
        markSounds();
        SoundManager::Play(effect.play);
        ASSERT_EQ(recent().size(), 1u) << effect.clip;
        EXPECT_EQ(last().clip, effect.clip);
        EXPECT_FLOAT_EQ(last().volume, effect.volume) << effect.clip;
        EXPECT_FLOAT_EQ(last().pitch, 1) << effect.clip;
        EXPECT_FALSE(last().loop) << effect.clip;
    }
}

TEST_F(SoundManagerTest, EveryClipIsRenderedByTheBuild) {
    for (const Effect& effect : kEffects) {
        // The clip name brings its own folder: "Audio/bo" becomes audio/Audio/bo.wav under the
        // generated directory.
        const auto file = std::filesystem::path(CASEBOOK_GENERATED_DIR) / "audio" /
                          (std::string(effect.clip) + ".wav");
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
    // These two belong to the watering sounds and are not in kEffects, so they are checked
    // separately.
    for (const char* clip : {"Audio/Bubble", "Audio/BubbleMenu"}) {
        const auto file =
            std::filesystem::path(CASEBOOK_GENERATED_DIR) / "audio" / (std::string(clip) + ".wav");
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
}

TEST_F(SoundManagerTest, QuickEffectsOverlapEachAtItsOwnVolume) {
    manager->CtnSound();
    manager->ButtonClickSound();
    // No frame runs between the two calls, and the second must not replace the first. Each record
    // keeps the volume of its own play.
    ASSERT_EQ(recent().size(), 2u);
    EXPECT_FLOAT_EQ(recent()[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(recent()[1].volume, 0.8f);
    // The later volume stays on the source until the next effect sets its own.
    EXPECT_FLOAT_EQ(manager->audi->volume(), 0.8f);
}

TEST_F(SoundManagerTest, MuteSilencesEveryEffectUntilTurnedOn) {
    manager->muteSound();
    manager->ButtonClickSound();
    // A muted effect is still played and recorded; the mute shows only in its record.
    EXPECT_TRUE(last().listenerMuted());
    manager->turnOnSound();
    manager->ButtonClickSound();
    EXPECT_TRUE(last().audible());
}

TEST_F(SoundManagerTest, WateringLoopsTheLoopSourceLowAndFadesInAndOut) {
    manager->WateringSound();
    engine::AudioSource* loop = manager->audi_0.get();
    ASSERT_NE(loop, nullptr);
    // One call makes two plays, first a single one and then the looping one, both at the lowered
    // pitch.
    ASSERT_EQ(recent().size(), 2u);
    EXPECT_EQ(recent()[0].clip, "Audio/Bubble");
    EXPECT_FALSE(recent()[0].loop);
    EXPECT_TRUE(recent()[1].loop);
    for (const engine::PlayRecord& r : recent())
        EXPECT_FLOAT_EQ(r.pitch, 0.45f);
    // Starting from 0.2 makes the fade visible: the volume is unchanged after 0.25 s and has
    // reached 1 after 1.15 s in all.
    loop->setVolume(0.2f);
    manager->WateringSound();
    harness->seconds(0.25f);
    EXPECT_FLOAT_EQ(loop->volume(), 0.2f);  // the fade waits 0.3 s
    harness->seconds(0.9f);
    EXPECT_FLOAT_EQ(loop->volume(), 1);

    manager->WateringStop();
    // The fade out waits as well: the volume is still 1 after 0.45 s and is 0 after 1.35 s in all.
    harness->seconds(0.45f);
    EXPECT_FLOAT_EQ(loop->volume(), 1);
    harness->seconds(0.9f);
    EXPECT_FLOAT_EQ(loop->volume(), 0);
    EXPECT_TRUE(loop->isPlaying());  // faded out, not stopped
}

TEST_F(SoundManagerTest, MenuWateringLeavesTheEffectsSourceLooping) {
    manager->MenuWateringSound();
    ASSERT_EQ(recent().size(), 1u);
    EXPECT_EQ(last().clip, "Audio/BubbleMenu");
    // Read from audi, not from audi_0, the source that WateringSound() loops.
    EXPECT_TRUE(manager->audi->loop());
    EXPECT_FLOAT_EQ(manager->audi->volume(), 1);
}

TEST_F(SoundManagerTest, UILovePlaysOnceAndHoldsForItsDelay) {
    manager->UILove(0.1f);
    ASSERT_EQ(recent().size(), 1u);
    EXPECT_EQ(last().clip, "Audio/bo");
    auto& sequences = world->system<engine::SequenceSystem>();
    // The sequence still runs at 5.9 s and is gone at 6.1 s, so with a delay of 0.1 it ends
    // between the two.
    harness->seconds(5.9f);
    EXPECT_EQ(sequences.runningCount(*manager), 1u);
    harness->seconds(0.2f);
    EXPECT_EQ(sequences.runningCount(*manager), 0u);
}

TEST_F(SoundManagerTest, OneManagerLivesAcrossScreensAndLaterCopiesRemoveThemselves) {
    // A handle notices if the manager is destroyed, where a raw pointer would keep a stale
    // address.
    const engine::Handle<SoundManager> first(manager);
    for (const char* screen : {"000_MainScene", "000_LevelScene", "stage2-3", "000_Collection"}) {
        open(screen);
        EXPECT_EQ(SoundManager::instance.get(), first.get()) << screen;
        // open() has run one frame by now, so any copy the screen brought must already be gone.
        EXPECT_EQ(world->findComponents<SoundManager>().size(), 1u) << screen;
    }
    EXPECT_TRUE(first->node()->persistent());
}

}  // namespace
}  // namespace game
