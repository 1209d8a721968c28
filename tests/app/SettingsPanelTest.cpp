/*
 * Drives the settings panel by taps and the back key and checks that a change arrives in several
 * places: the panel's own labels, the sound mix, the reading choices held by the world, and the
 * settings file on disk. Set-up writes a small file, loads it, hands the result to a keeper built
 * over the world, and then opens the main scene and its panel. The tests start from that open
 * panel and a cleared log. Tear-down releases the keeper before the fixture's world goes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/Settings.h"
#include "app/SettingsKeeper.h"
#include "dialogue/reading/ReadingPace.h"
#include "dialogue/ui/TypewriterEffect.h"
#include "engine/core/Log.h"
#include "game/shell/settings/SettingsPanel.h"
#include "tests/game/shell/GameFixture.h"

namespace app {
namespace {

// The settings panel of the main screen over the program's own settings and their file.
class SettingsPanelOnTheMainScreen : public game::test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        file = folder / "settings.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load reads it. The note and the zoom line are there to be found again, unchanged,
        // after a save.
        std::ofstream(file) << "# turned down for the night\nmaster_volume = 0.5\nzoom = 2\n";
        settings = loadSettings(file);
        keeper = std::make_unique<SettingsKeeper>(settings, file, *world);
        // Applied before the scene opens, so that the panel and the mix start from the loaded
        // values and not from defaults.
        keeper->apply();
        open("000_MainScene");
        harness->tap("Canvas/Button_Settings");
        harness->frames(1);
        // Cleared last, so a message a test looks for must come from what that test did, not from
        // loading or opening.
        engine::Log::clear();
    }
    void TearDown() override {
        // The keeper was built over the world, so it goes before the base fixture takes its own
        // things down.
        keeper.reset();
        GameFixture::TearDown();
    }

    std::string fileText() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The result of the lookup is dereferenced at once, so this needs the scene with the panel to
    // be open.
    game::SettingsPanel& panel() { return *component<game::SettingsPanel>("Settings"); }
    dialogue::TypewriterEffect& preview() {
        return *component<dialogue::TypewriterEffect>("Settings/Panel/Card/Preview/Line");
    }
    // Characters of the preview line typed within `frames` frames of its start.
    std::size_t previewTyped(int frames) {
        // Frames the preview ran before the call count as well; callers add them when they compare
        // two runs.
        harness->frames(frames);
        return preview().shownCharacters();
    }

    std::filesystem::path file;
    Settings settings;
    // Held by pointer so that a test can drop it early and go on in a game without settings.
    std::unique_ptr<SettingsKeeper> keeper;
};

TEST_F(SettingsPanelOnTheMainScreen, OpensWithTheSettingsInForce) {
    EXPECT_TRUE(active("Settings/Panel"));
    EXPECT_EQ(text("Settings/Panel/Card/MasterVolume/Value"), "50%");
    EXPECT_EQ(text("Settings/Panel/Card/TextSpeed/Value"), "1×");
    EXPECT_EQ(sounds->listenerVolume(), 0.5f);
}

TEST_F(SettingsPanelOnTheMainScreen, AVolumeTapReachesTheMixAtOnceAndLandsInTheFile) {
    harness->tap("Settings/Panel/Card/MasterVolume/Minus");
    EXPECT_FLOAT_EQ(sounds->listenerVolume(), 0.4f);
    EXPECT_EQ(text("Settings/Panel/Card/MasterVolume/Value"), "40%");
    harness->tap("Settings/Panel/Card/Sound/Switch");
    EXPECT_EQ(sounds->listenerVolume(), 0) << "sound off silences the mix";
    harness->tap("Settings/Panel/Card/EffectsVolume/Minus");
    // A key already in the file is rewritten where it stands, 0.5 to 0.4; the two it lacked are
    // appended in the order they were changed, under their explanation. The effects volume steps
    // from its default 1 to 0.9 even while sound is off.
    EXPECT_EQ(fileText(),
              "# turned down for the night\nmaster_volume = 0.4\nzoom = 2\n"
              "\n# false: open no sound device at all\nsound = false\n"
              "\n# loudness of sound effects, 0 to 1\neffects_volume = 0.9\n");
    EXPECT_FLOAT_EQ(loadSettings(file).effectsVolume, 0.9f);
}

TEST_F(SettingsPanelOnTheMainScreen, TheTextSpeedTypesThePreviewFasterAtOnce) {
    // The panel opened two frames ago: the tap's frame and one more.
    const std::size_t atOne = previewTyped(10);
    harness->tap("Settings/Panel/Card/TextSpeed/Plus");  // restarts the preview at 1.25
    harness->tap("Settings/Panel/Card/TextSpeed/Plus");
    harness->tap("Settings/Panel/Card/TextSpeed/Plus");
    harness->tap("Settings/Panel/Card/TextSpeed/Plus");  // 2×
    EXPECT_EQ(text("Settings/Panel/Card/TextSpeed/Value"), "2×");
    // The world holds the new speed without a reload of the file.
    EXPECT_FLOAT_EQ(dialogue::ReadingPace::of(*world).textSpeed, 2);
    // The last tap started the line again and typed a frame of it: twelve frames, as before.
    EXPECT_EQ(previewTyped(11), 2 * atOne);
    EXPECT_FLOAT_EQ(loadSettings(file).textSpeed, 2);
}

TEST_F(SettingsPanelOnTheMainScreen, ReadingSwitchesReachTheConversationsAtOnce) {
    harness->tap("Settings/Panel/Card/AutoAdvance/Switch");
    harness->tap("Settings/Panel/Card/AutoAdvanceSpeed/Minus");
    harness->tap("Settings/Panel/Card/SkipReadLines/Switch");
    const dialogue::ReadingChoices choices = dialogue::ReadingPace::of(*world);
    EXPECT_TRUE(choices.autoAdvance);
    EXPECT_FLOAT_EQ(choices.autoAdvanceSpeed, 0.75f);
    EXPECT_TRUE(choices.skipReadLines);
    const Settings kept = loadSettings(file);
    EXPECT_TRUE(kept.autoAdvance);
    EXPECT_FLOAT_EQ(kept.autoAdvanceSpeed, 0.75f);
    EXPECT_TRUE(kept.skipReadLines);
}

TEST_F(SettingsPanelOnTheMainScreen, ABadValueChangesNothing) {
    const std::string before = fileText();
    // Called directly with values outside the ranges named in the log: 7 is above 1, and 0 is
    // below 0.25. File, settings, mix, label and reading pace must all stay as they were.
    panel().SetMasterVolume(7);
    panel().SetTextSpeed(0);
    EXPECT_TRUE(engine::Log::contains(
        "the settings were not changed: master_volume wants a number from 0 to 1, not '7'"));
    EXPECT_TRUE(engine::Log::contains("text_speed wants a number from 0.25 to 4, not '0'"));
    EXPECT_EQ(fileText(), before);
    EXPECT_FLOAT_EQ(settings.masterVolume, 0.5f);
    EXPECT_EQ(sounds->listenerVolume(), 0.5f);
    EXPECT_EQ(text("Settings/Panel/Card/MasterVolume/Value"), "50%");
    EXPECT_FLOAT_EQ(dialogue::ReadingPace::of(*world).textSpeed, 1);
}

TEST_F(SettingsPanelOnTheMainScreen,
       TheBackKeyClosesThePanelOnlyAndAGameWithoutSettingsKeepsItShut) {
    harness->back();
    EXPECT_FALSE(active("Settings/Panel"));
    EXPECT_FALSE(active("Canvas/Panel_Exit")) << "the main screen did not see the back key";
    // Without a keeper the same button must leave the panel shut and log why.
    keeper.reset();
    harness->tap("Canvas/Button_Settings");
    EXPECT_FALSE(active("Settings/Panel"));
    EXPECT_TRUE(engine::Log::contains("no player settings in this run"));
}

}  // namespace
}  // namespace app
