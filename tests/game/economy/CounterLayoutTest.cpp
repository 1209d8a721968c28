#include <gtest/gtest.h>

#include <cmath>

#include "engine/layout/LayoutLoader.h"
#include "engine/core/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/economy/CoinPanelController.h"
#include "game/economy/NeedTickets.h"
#include "game/economy/TicketPanelController.h"
#include "tests/game/economy/GainIconLayer.h"
#include "tests/game/shell/GameFixture.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

// A screen from a layout file of the tests; its includes come from the game's content.
class TestLayout : public engine::ScreenSource {
  public:
    std::unique_ptr<engine::Node> build(engine::World& world, const std::string& name,
                                        std::string& error) override {
        std::vector<std::string> problems;
        auto root =
            engine::LayoutLoader(CASEBOOK_CONTENT_DIR)
                .loadFile(world, std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / (name + ".yaml"),
                          problems);
        if (!root && !problems.empty())
            error = problems.front();
        return root;
    }
};

// The counters and the popup as the screens include them.
class CounterLayoutTest : public test::GameFixture {
  protected:
    // The distance from a flying icon to where its counter stands.
    static float missBy(const engine::Node& icon, const engine::Node& counter) {
        const engine::Vec3 a = icon.worldPosition(), b = counter.worldPosition();
        return std::hypot(a.x - b.x, a.y - b.y);
    }
};

TEST_F(CounterLayoutTest, TicketsWonOnTheStageSelectFlyIntoItsCounter) {
    P::SetTickets(2);
    open("000_LevelScene");
    TicketPanelController* panel = TicketPanelController::instance.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->node(), node("Canvas/TopBar/Tickets"));
    panel->CoinAnim(2);
    engine::Node* layer = node("Canvas/TopBar/PopCanvas");
    ASSERT_EQ(layer->childCount(), 2u);
    const float before = missBy(*layer->child(0), *panel->node());
    EXPECT_GT(before, 100) << "the icons start away from the counter";
    // Nearly at the end of its 0.55 s flight, the first ticket is on the counter.
    harness->seconds(0.53f);
    ASSERT_EQ(layer->childCount(), 2u);
    EXPECT_LT(missBy(*layer->child(0), *panel->node()), 2.0f);
    harness->seconds(0.2f);
    EXPECT_EQ(layer->childCount(), 0u);
    EXPECT_EQ(text("Canvas/TopBar/Tickets/Count"), "4");
    EXPECT_EQ(P::GetTickets(), 4);
}

TEST_F(CounterLayoutTest, CoinsWonFlyIntoTheCoinCounterPart) {
    world->setScreenSource(std::make_unique<TestLayout>());
    open("coin_counter_panel");
    engine::Node* layer = node("Canvas/Panel");
    layer->addComponent<test::GainIconLayer>();
    P::SetGameCoin(10);
    CoinPanelController* panel = CoinPanelController::instance.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->coinImage.get(), world->findByName("coinImage")) << "the coins' destination";

    panel->CoinAnim(3);
    // The counter itself is the first child of the layer; the three coins follow it.
    ASSERT_EQ(layer->childCount(), 4u);
    harness->seconds(0.53f);
    EXPECT_LT(missBy(*layer->child(1), *panel->node()), 2.0f);
    harness->seconds(2 * 0.05f + 0.1f);
    EXPECT_EQ(layer->childCount(), 1u);
    EXPECT_EQ(text("Canvas/Panel/Coins/Count"), "13");
    EXPECT_EQ(P::GetGameCoin(), 13);
}

TEST_F(CounterLayoutTest, ThePopupIsOneHiddenObjectForTheWholeRun) {
    open("000_LevelScene");
    engine::Node* popup = node("NeedTickets");
    ASSERT_TRUE(popup && popup->persistent());
    const auto* group = popup->getComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts()) << "the hidden popup lets taps through";
    const engine::Handle<NeedTickets> first(NeedTickets::needTicketsPanel.get());

    open("000_MainScene");
    open("000_LevelScene");
    harness->frames(1);
    int popups = 0;
    for (engine::Node* root : world->roots())
        popups += root->name() == "NeedTickets" ? 1 : 0;
    EXPECT_EQ(popups, 1) << "the copy the stage select brings again removes itself";
    EXPECT_EQ(NeedTickets::needTicketsPanel.get(), first.get());
    EXPECT_TRUE(first);
}

engine::Rect worldRect(const engine::Node& node) {
    return node.localToWorld().bounds(node.localRect());
}

// The popup's two buttons hold their labels with room to spare: a Chinese character takes
// about its font size, and a label keeps clear of its button's rounded ends and of its icon.
TEST_F(CounterLayoutTest, ThePopupsButtonLabelsKeepClearOfTheirEdges) {
    constexpr float kMargin = 24;
    open("000_LevelScene");
    for (const char* button : {"NeedTickets/Card/Later", "NeedTickets/Card/FreeCoin"}) {
        SCOPED_TRACE(button);
        const std::string path = std::string(button) + "/Label";
        const auto* label = component<engine::Text>(path);
        const engine::Rect box = worldRect(*node(button));
        const engine::Rect room = worldRect(*node(path));
        const float textWidth =
            static_cast<float>(engine::decodeUtf8(label->text()).size()) * label->fontSize();
        const float textLeft = room.x + (room.width - textWidth) / 2;
        EXPECT_GE(textLeft - box.x, kMargin);
        EXPECT_GE(box.x + box.width - (textLeft + textWidth), kMargin);
        for (const auto& child : node(button)->children()) {
            if (child->name() != "Icon")
                continue;
            const engine::Rect mark = worldRect(*child);
            EXPECT_GE(textLeft - (mark.x + mark.width), kMargin / 2) << "clear of the icon";
        }
    }
}

}  // namespace
}  // namespace game
