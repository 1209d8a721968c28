/*
 * Checks the coins paid for a choice and the key that remembers the payment. Each request appends
 * its code to the controller's saveString; if the grown key is not yet marked, the host pays and
 * the key is marked. Keys therefore depend on the order of requests since the screen was loaded,
 * while coins and marks outlast a reload.
 */
#include "game/data/DirectKeys.h"
#include "game/play/bridge/SelectionController.h"
#include "tests/game/play/bridge/BridgeFixture.h"

namespace game::test {
namespace {

class SelectionReward : public BridgeTest {
  protected:
    // Reads the static instance on each call, so after a second load it gives the new screen's
    // controller.
    SelectionController& selection() { return *SelectionController::instance.get(); }
    static bool paid(const std::string& key) { return DirectKeys::GetSelectionPaid(key); }
};

TEST_F(SelectionReward, EachRequestGrowsTheKeyByItsCodeAndPaysOnceUnderIt) {
    load();
    PlayerPrefHelper::SetGameCoin(10);
    selection().saveSelectionState("X1", 3);
    EXPECT_TRUE(paid("Level_1_1_Bridge: X1"));
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 13);
    EXPECT_TRUE(engine::Log::contains("Level_1_1_Bridge: X1____取得道具幣3枚"));

    selection().saveSelectionState("X2", 2);
    EXPECT_EQ(selection().saveString, "Level_1_1_Bridge: X1X2");
    EXPECT_TRUE(paid("Level_1_1_Bridge: X1X2"));
    // X2 was appended to X1, so the payment is marked under X1X2 and not under X2 alone.
    EXPECT_FALSE(paid("Level_1_1_Bridge: X2"));
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 15);
}

TEST_F(SelectionReward, TheSameRequestsOnTheScreenOpenedAgainAreRefusedWithALogLine) {
    load();
    selection().saveSelectionState("X1", 3);
    selection().saveSelectionState("X2", 2);
    ASSERT_EQ(PlayerPrefHelper::GetGameCoin(), 5);

    load();  // the screen again: its controller starts from the layout's prefix
    EXPECT_EQ(selection().saveString, "Level_1_1_Bridge: ");
    for (const char* code : {"X1", "X2"}) {
        engine::Log::clear();
        // The amount 7 differs from the 3 and 2 paid before, so the refusal rests on the key. X2
        // is refused under X1X2, which shows that the key grows even when X1 was refused.
        selection().saveSelectionState(code, 7);
        EXPECT_TRUE(engine::Log::contains("已取得過這個選項的道具幣了")) << code;
    }
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 5);
}

TEST_F(SelectionReward, ConversationsAskForTheRewardByTheFunctionTheScreenOffers) {
    load();
    start("Rewards");
    next();
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 5);
    EXPECT_TRUE(paid("Level_1_1_Bridge: X1X2"));
    EXPECT_FALSE(engine::Log::contains("對話腳本錯誤"));

    world.findByPath("Stage/Bridge")->getComponent<SelectionController>()->setEnabled(false);
    EXPECT_FALSE(controller().scripts().hasFunction(SelectionController::kScriptFunction));
}

TEST_F(SelectionReward, WithoutTheInStageControllerNothingIsPaidOrMarked) {
    load(false);
    selection().saveSelectionState("X1", 3);
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 0);
    // A request that paid nothing must not leave its key marked as paid.
    EXPECT_FALSE(paid("Level_1_1_Bridge: X1"));
    EXPECT_TRUE(engine::Log::contains("選項的道具幣沒有發出"));
}

TEST_F(SelectionReward, ASecondControllerOnTheScreenRemovesItselfAndTheFirstKeepsServing) {
    load();
    SelectionController* first = &selection();
    engine::Node* copy = world.createNode("Second Bridge");
    // With its own prefix, the copy would give itself away in the paid key if it served the
    // request below.
    copy->addComponent<SelectionController>()->saveString = "other: ";
    harness.frames(1);
    EXPECT_EQ(world.findByName("Second Bridge"), nullptr);
    EXPECT_EQ(SelectionController::instance.get(), first);
    ASSERT_TRUE(controller().scripts().run(
        std::string(SelectionController::kScriptFunction) + "(\"X1\", 4)", "test"));
    EXPECT_TRUE(paid("Level_1_1_Bridge: X1"));
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 4);
}

}  // namespace
}  // namespace game::test
