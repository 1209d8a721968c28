/*
 * Drives the bridge screen's two response menus, one for plain choices and one for choices with
 * icons, from the line before the menu to the tap that picks an answer. A test loads the screen,
 * opens a menu by its conversation's title, then reads the copied buttons, their hint markers and
 * the two fields in which the host remembers buttons. The stored game timing tells whether the
 * player is choosing. A second fixture draws the same menus off screen and compares single pixels
 * with the expected colours.
 */
#include "dialogue/ui/StandardResponseButton.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "game/play/bridge/IconMenuPanel.h"
#include "game/play/bridge/IconResponseButton.h"
#include "game/play/bridge/MyResponseButton.h"
#include "game/play/bridge/SelectionResponse.h"
#include "tests/game/play/bridge/BridgeFixture.h"

namespace game::test {
namespace {

class ChoiceMenu : public BridgeTest {
  protected:
    // Plays the conversation up to its menu.
    void openMenu(const std::string& title) {
        // One line comes before the choices in the conversations used here, so a single step
        // reaches the menu.
        start(title);
        next();
        harness.frames(1);  // lays the buttons out
    }
    dialogue::StandardResponseMenuPanel& choiceMenu() { return *ui().responseMenu; }
    dialogue::StandardResponseMenuPanel& iconMenu() { return *ui().alternateMenu; }
    // Casts each button to the class the test expects. A button of another class becomes a null
    // entry instead of being dropped, so positions stay those of the menu and a test can assert on
    // the null.
    template <class Button>
    std::vector<Button*> buttonsOf(dialogue::StandardResponseMenuPanel& menu) {
        std::vector<Button*> out;
        for (dialogue::StandardResponseButton* b : menu.buttons())
            out.push_back(dynamic_cast<Button*>(b));
        return out;
    }
    // Reads the marker's own active flag, not whether its parents are showing, so the answer is
    // about this button's state alone.
    static bool markerShown(const MyResponseButton& button) {
        return button.Ori_Image->node()->activeSelf();
    }
};

TEST_F(ChoiceMenu, ThreeButtonsFillTheTwoHintFieldsWithTheirMarkersHiddenWhileThePlayerChooses) {
    load();
    // Starting from Talking means the Select read further down can only come from the menu
    // opening.
    PlayerPrefHelper::SetGameTiming(GameTiming::Talking);
    // A marker left showing on the template must not reach the copies.
    dynamic_cast<MyResponseButton*>(choiceMenu().buttonTemplate.get())
        ->Ori_Image->node()
        ->setActive(true);
    openMenu("Choices");
    ASSERT_TRUE(choiceMenu().isShowing());
    EXPECT_FALSE(iconMenu().isShowing());
    EXPECT_NE(dynamic_cast<SelectionResponse*>(&choiceMenu()), nullptr);
    const std::vector<MyResponseButton*> buttons = buttonsOf<MyResponseButton>(choiceMenu());
    ASSERT_EQ(buttons.size(), 3u);
    for (MyResponseButton* b : buttons) {
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(markerShown(*b)) << b->label->text();
    }
    EXPECT_EQ(host->reponseButton1.get(), buttons[2]);  // button 0, then 2 over it
    EXPECT_EQ(host->reponseButton2.get(), buttons[1]);
    EXPECT_EQ(PlayerPrefHelper::GetGameTiming(), GameTiming::Select);

    ASSERT_TRUE(harness.tap(buttons[1]->node()->path()));
    EXPECT_FALSE(choiceMenu().isShowing());
    EXPECT_EQ(controller().runner().currentLine()->text, "好。");
}

TEST_F(ChoiceMenu, OnlyTheStateTipsWrittenSoShowsTheMarker) {
    load();
    openMenu("Choices");
    MyResponseButton& button = *buttonsOf<MyResponseButton>(choiceMenu()).front();
    // Tips comes twice, each time followed by a state that must hide the marker, so the test
    // covers switching a lit marker off and lighting it again. The match is exact: another letter
    // case or a trailing space does not count.
    const std::pair<const char*, bool> states[] = {
        {"Tips", true},  {"tips", false},  {"Tips", true}, {"_", false},
        {"TIPS", false}, {"Tips ", false}, {"", false},
    };
    for (const auto& [state, shown] : states) {
        button.SetStatImage(state);
        EXPECT_EQ(markerShown(button), shown) << "'" << state << "'";
    }
    // Faded first, so the check shows SetImage restoring full opacity and not merely finding it
    // there.
    button.Ori_Image->setAlpha(0.25f);
    button.SetImage();
    EXPECT_FLOAT_EQ(button.Ori_Image->alpha(), 1);
}

TEST_F(ChoiceMenu, WithoutTheInStageControllerTheMenuStillWorksAndSaysWhatIsMissing) {
    // No host is created, so the inherited host pointer stays null and this test reads only the
    // buttons and the log.
    load(false);
    openMenu("Choices");
    ASSERT_EQ(choiceMenu().buttons().size(), 3u);
    EXPECT_TRUE(engine::Log::contains("畫面上沒有遊戲控制器"));
    ASSERT_TRUE(harness.tap(choiceMenu().buttons().front()->node()->path()));
    EXPECT_EQ(controller().runner().currentLine()->text, "好。");
}

TEST_F(ChoiceMenu, ATemplateWithoutAHintMarkerIsReportedAndTheChoicesStillWork) {
    load();
    // A plain response button beside the real template, as a writer might lay one out.
    engine::Node* plain = choiceMenu().buttonTemplate->node()->parent()->addChild("Plain");
    // Inactive, so the template itself stays off the screen; the menu's copies of it still take
    // the tap below.
    plain->setActive(false);
    plain->addComponent<engine::Image>();
    plain->addComponent<engine::Button>();
    choiceMenu().buttonTemplate = plain->addComponent<dialogue::StandardResponseButton>();
    openMenu("Choices");
    ASSERT_EQ(choiceMenu().buttons().size(), 3u);
    EXPECT_TRUE(engine::Log::contains("不是 MyResponseButton"));
    // A button of another class is not handed to the host, so the field stays empty while the
    // choices keep working.
    EXPECT_FALSE(host->reponseButton1);
    ASSERT_TRUE(harness.tap(choiceMenu().buttons().back()->node()->path()));
    EXPECT_EQ(controller().runner().currentLine()->text, "好。");
}

// The "Icons" menu: one choice of each Icon value, one written in lower case, one without.
struct IconCase {
    const char* label;
    // Which of the button's three icon images should be enabled. At most one is true in a row, and
    // the lower-case value matches none, because the icon names are compared with their case.
    bool regular, side, final;
};
const IconCase kIconCases[] = {
    {"追問不在場證明", true, false, false}, {"看看那隻貓", false, true, false},
    {"指出犯人", false, false, true},       {"小寫的結論", false, false, false},
    {"沒有標記", false, false, false},
};

TEST_F(ChoiceMenu, ChoicesWithAnIconFieldGoToTheIconMenuWhichShowsTheIconEachNames) {
    load();
    openMenu("Icons");
    ASSERT_TRUE(iconMenu().isShowing());
    EXPECT_FALSE(choiceMenu().isShowing());
    EXPECT_NE(dynamic_cast<IconMenuPanel*>(&iconMenu()), nullptr);
    const std::vector<IconResponseButton*> buttons = buttonsOf<IconResponseButton>(iconMenu());
    // Has to hold before the loop, which pairs each button with the expected row at the same
    // position.
    ASSERT_EQ(buttons.size(), std::size(kIconCases));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const IconCase& c = kIconCases[i];
        ASSERT_NE(buttons[i], nullptr);
        EXPECT_EQ(buttons[i]->label->text(), c.label);
        EXPECT_EQ(buttons[i]->regular->enabled(), c.regular) << c.label;
        EXPECT_EQ(buttons[i]->side->enabled(), c.side) << c.label;
        EXPECT_EQ(buttons[i]->final->enabled(), c.final) << c.label;
    }
    // An icon menu is a choice like any other: the player is choosing and the best-choice
    // tool can mark its buttons (the last of the five is remembered as "any other number").
    EXPECT_EQ(PlayerPrefHelper::GetGameTiming(), GameTiming::Select);
    EXPECT_EQ(host->reponseButton1.get(), buttons.back());
    // Position 3 has not replaced position 1 here, so the second field is not simply for odd
    // positions. Of the five buttons, only position 1 ends up in it.
    EXPECT_EQ(host->reponseButton2.get(), buttons[1]);

    ASSERT_TRUE(harness.tap(buttons[2]->node()->path()));
    EXPECT_FALSE(iconMenu().isShowing());
    EXPECT_EQ(controller().runner().currentLine()->text, "好。");
}

TEST_F(ChoiceMenu, TheNextMenuWithoutIconsGoesBackToTheChoiceMenu) {
    load();
    openMenu("Icons");
    ASSERT_TRUE(iconMenu().isShowing());
    // Ends the first conversation so that the second starts afresh; the earlier use of the icon
    // menu must not carry over to choices without icons.
    controller().stopConversation();
    openMenu("Choices");
    EXPECT_TRUE(choiceMenu().isShowing());
    EXPECT_FALSE(iconMenu().isShowing());
}

// Both menus drawn by the software renderer, written beside the build for a look
// (bridge_choice_menu.png, bridge_icon_menu.png): the hint marker's lit bulb on the marked
// choice, and each icon's badge colour on its button.
class MenuPixels : public ChoiceMenu {
  protected:
    void SetUp() override {
        // The base goes first, so the content root already points at this test's own folder when
        // the world's resources are asked for pictures.
        ChoiceMenu::SetUp();
        fonts = std::make_unique<engine::FontLibrary>(engine::findChineseFont(false),
                                                      engine::findChineseFont(true));
        std::string error;
        canvas = engine::OffscreenCanvas::create(
            world.canvasSize(), *fonts, engine::picturesOf(world.system<engine::Resources>()),
            error);
        ASSERT_TRUE(canvas) << error;
    }
    // Builds the draw list from the world again on each call, so the picture includes markers
    // switched on just before. Pixels read afterwards belong to the latest call, so render before
    // sampling.
    void render(const char* file) {
        canvas->render(engine::DrawListBuilder().build(world));
        std::string error;
        EXPECT_TRUE(canvas->savePng(fs::path(CASEBOOK_BINARY_DIR) / file, error)) << error;
    }
    // The colour just left of the icon's middle: the badge's own colour, clear of its symbol.
    engine::Color badgeAt(const engine::Node& icon) {
        return canvas->pixel(engine::Harness::centreOf(icon) + engine::Vec2{-35, 0});
    }
    // Allows 0.03 per channel, a little under 8 steps of 255, and leaves alpha out of the
    // comparison.
    static void expectNear(engine::Color actual, engine::Color wanted, const std::string& what) {
        EXPECT_NEAR(actual.r, wanted.r, 0.03) << what;
        EXPECT_NEAR(actual.g, wanted.g, 0.03) << what;
        EXPECT_NEAR(actual.b, wanted.b, 0.03) << what;
    }
    // Turns 0xRRGGBB into an opaque colour with channels from 0 to 1: 0xFFE08A gives 255/255 = 1,
    // 224/255 = 0.88 and 138/255 = 0.54.
    static engine::Color hex(unsigned rgb) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                1};
    }

    // Members are destroyed in reverse order, so the canvas goes before the fonts it was created
    // with.
    std::unique_ptr<engine::FontLibrary> fonts;
    std::unique_ptr<engine::OffscreenCanvas> canvas;
};

TEST_F(MenuPixels, TheMarkedChoiceShowsItsLitBulbAndTheIconsTheirBadges) {
    load();
    openMenu("Choices");
    const std::vector<MyResponseButton*> choices = buttonsOf<MyResponseButton>(choiceMenu());
    // The host's second field holds the button at position 1, which is why the bulb is looked for
    // on choices[1].
    host->reponseButton2->SetStatImage("Tips");
    render("bridge_choice_menu.png");
    expectNear(canvas->pixel(engine::Harness::centreOf(*choices[1]->Ori_Image->node())),
               hex(0xFFE08A), "the lit bulb on the marked choice");
    // Takes the marker's offset from the centre of button 1 and applies it to button 0. If the
    // marker sat 100 px right of its button's centre, this would read 100 px right of button 0's
    // centre, without asking the hidden marker where it is.
    const engine::Color unmarked =
        canvas->pixel(engine::Harness::centreOf(*choices[0]->node()) -
                      (engine::Harness::centreOf(*choices[1]->node()) -
                       engine::Harness::centreOf(*choices[1]->Ori_Image->node())));
    // Blue alone decides: the bulb's is about 0.54, so this pixel must lie below 0.44 or above
    // 0.64.
    EXPECT_GT(std::abs(unmarked.b - hex(0xFFE08A).b), 0.1) << "no bulb on the other choice";

    controller().stopConversation();
    openMenu("Icons");
    const std::vector<IconResponseButton*> icons = buttonsOf<IconResponseButton>(iconMenu());
    // An icon button answers to the same hint call as a plain one, so button 0 shows its icon and
    // the bulb together.
    icons[0]->SetStatImage(MyResponseButton::kHintState);
    render("bridge_icon_menu.png");
    // The hint's bulb shows at the other end of the button from its icon.
    expectNear(canvas->pixel(engine::Harness::centreOf(*icons[0]->Ori_Image->node())),
               hex(0xFFE08A), "the lit bulb on the marked icon choice");
    expectNear(badgeAt(*icons[0]->regular->node()), hex(0xF2B544), "regular: amber");
    expectNear(badgeAt(*icons[1]->side->node()), hex(0x2FA4A9), "side: teal");
    expectNear(badgeAt(*icons[2]->final->node()), hex(0xD64545), "final: crimson");
    const engine::Color none = badgeAt(*icons[4]->regular->node());
    // Button 4 names no icon, so the spot of its regular badge must match none of the three
    // colours. The red and green differences are added: amber is about (0.95, 0.71), teal (0.18,
    // 0.64) and crimson (0.84, 0.27), and the sum must exceed 0.2 for each.
    for (unsigned badge : {0xF2B544u, 0x2FA4A9u, 0xD64545u})
        EXPECT_GT(std::abs(none.r - hex(badge).r) + std::abs(none.g - hex(badge).g), 0.2)
            << "no badge without an icon";
}

}  // namespace
}  // namespace game::test
