/*
 * Drives the main screen through the harness as a player would, with taps, back presses and
 * waiting, and reads the outcome from the nodes, the stored preferences and the recorded sounds.
 * Each test begins with open(), which loads the screen and runs one frame, so the components have
 * started before the first check. A preference set before open() plays the part of state left by
 * an earlier run.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/shell/BackGroundController.h"
#include "tests/game/shell/GameFixture.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

class MainSceneTest : public test::GameFixture {
  protected:
    std::string background() const {
        return component<engine::Image>("Canvas/Background/Picture")->picture();
    }
    // A choice looks chosen when its ring is drawn, full.
    bool looksChosen(const std::string& choice) const {
        // Both values must be nearly 1, so a ring that is opaque but still filling does not count
        // as chosen.
        const auto* ring = component<engine::Image>("Canvas/BackgroundChoices/" + choice + "/Ring");
        return ring->alpha() > 0.99f && ring->fillAmount() > 0.99f;
    }
};

TEST_F(MainSceneTest, OpeningShowsTheVersionAndEndsAnyPlay) {
    // Starts from a value other than None, so the check proves that opening the screen resets it.
    P::SetGameTiming(GameTiming::Talking);
    open("000_MainScene");
    EXPECT_EQ(P::GetGameTiming(), GameTiming::None);
    EXPECT_EQ(text("Canvas/Version"), std::string("V") + CASEBOOK_VERSION);
}

TEST_F(MainSceneTest, TheBackKeyOpensAndClosesTheQuitDialog) {
    open("000_MainScene");
    EXPECT_FALSE(active("Canvas/Panel_Exit"));
    harness->back();
    EXPECT_TRUE(active("Canvas/Panel_Exit"));
    harness->back();
    EXPECT_FALSE(active("Canvas/Panel_Exit"));
    // The third press opens the dialog again, so the tap on Right has something to close.
    harness->back();
    EXPECT_TRUE(active("Canvas/Panel_Exit"));

    markSounds();
    ASSERT_TRUE(harness->tap("Canvas/Panel_Exit/Card/Right"));
    EXPECT_FALSE(active("Canvas/Panel_Exit"));
    EXPECT_EQ(clips(), std::vector<std::string>{"Audio/GUI_Select_29"});
    harness->back();
    EXPECT_TRUE(active("Canvas/Panel_Exit"));
    // Checked before Left is tapped, to show that neither the back key nor Right asks to quit.
    EXPECT_FALSE(world->quitRequested());
    ASSERT_TRUE(harness->tap("Canvas/Panel_Exit/Card/Left"));
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(MainSceneTest, TheButtonsLeadToTheirScreensWithAClickAndBack) {
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case& c :
         {Case{"Canvas/Button_Start", "000_LevelScene"}, Case{"Canvas/Button_Tool", "000_Tool"},
          Case{"Canvas/Button_Collection", "000_Collection"}}) {
        // Each turn starts on the main screen again, because the tap before it led elsewhere.
        open("000_MainScene");
        markSounds();
        ASSERT_TRUE(harness->tap(c.button));
        harness->frames(1);
        EXPECT_EQ(world->screenName(), c.screen);
        EXPECT_EQ(played("Audio/GUI_Select_29"), 1u) << c.button;
    }
    // The loop ended on 000_Collection, so this is the back button of that screen.
    ASSERT_TRUE(harness->tap("Canvas/TopBar/BackButton"));
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "000_MainScene");
    open("000_Tool");
    harness->back();
    harness->frames(1);
    EXPECT_EQ(world->screenName(), "000_MainScene");
}

TEST_F(MainSceneTest, TheChosenBackgroundIsShownStoredAndShownAgain) {
    open("000_MainScene");
    EXPECT_EQ(background(), "Background/main_bg_0");
    ASSERT_TRUE(harness->tap("Canvas/BackgroundChoices/Rain"));
    EXPECT_EQ(background(), "Background/main_bg_2");
    EXPECT_EQ(P::GetBackground(), 2);
    // The ring gets 0.3 s to fill, while the picture and the stored number are checked without
    // waiting.
    harness->seconds(0.3f);
    EXPECT_FLOAT_EQ(component<engine::Image>("Canvas/BackgroundChoices/Rain/Ring")->fillAmount(),
                    1);
    EXPECT_FLOAT_EQ(component<engine::Image>("Canvas/BackgroundChoices/Dusk/Ring")->fillAmount(),
                    0);
    EXPECT_EQ(played("Audio/note2"), 1u);

    open("000_LevelScene");
    open("000_MainScene");
    EXPECT_EQ(background(), "Background/main_bg_2");
}

// After a restart the shown background is also the one marked, at once and without a sound.
TEST_F(MainSceneTest, TheRestoredBackgroundIsMarkedAsChosen) {
    const struct {
        int stored;
        const char* marked;
    } cases[] = {{0, "Dusk"}, {1, "Moon"}, {2, "Rain"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marked);
        P::SetBackground(c.stored);
        open("000_MainScene");
        for (const char* choice : {"Dusk", "Moon", "Rain"})
            EXPECT_EQ(looksChosen(choice), std::string(choice) == c.marked) << choice;
        // No mark is set in this test, so the count covers every play since SetUp, over all three
        // turns.
        EXPECT_EQ(played("Audio/note2"), 0u);
    }
}

TEST_F(MainSceneTest, ABackgroundNumberOutsideTheListChangesNothing) {
    open("000_MainScene");
    BackGroundController* switcher = BackGroundController::instance.get();
    ASSERT_NE(switcher, nullptr);
    // The numbers just outside the valid range of 0 to 2.
    for (int wrong : {-1, 3}) {
        switcher->ChangeBackground(wrong);
        EXPECT_EQ(background(), "Background/main_bg_0");
        EXPECT_EQ(P::GetBackground(), 0);
    }
    // One log line for each refused number.
    EXPECT_EQ(engine::Log::count("不在 0 到 2 之間"), 2u);

    P::SetBackground(7);  // an older game had more pictures
    open("000_LevelScene");
    open("000_MainScene");
    EXPECT_EQ(background(), "Background/main_bg_0");
    // The first picture stands in for 7, yet even Dusk stays unmarked, because the stored number
    // matches no choice.
    for (const char* choice : {"Dusk", "Moon", "Rain"})
        EXPECT_FALSE(looksChosen(choice)) << choice;
}

}  // namespace
}  // namespace game
