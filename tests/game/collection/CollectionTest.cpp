/*
 * Plays the card album through the harness: a test stores card statuses and coins with
 * PlayerPrefHelper, opens a screen, taps nodes by their path, and then reads both the nodes and
 * the store. The store is also what links a stage to the album, as a card awarded in the one shows
 * up in the other. Cards appear with a delayed pop, so tests that tap a card let time run first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "game/collection/illustrationController.h"
#include "game/collection/illustrationItemReciever.h"
#include "game/data/CardController.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/PopCanvasController.h"
#include "tests/game/shell/GameFixture.h"

namespace game::test {
namespace {

using P = PlayerPrefHelper;
using Status = IllustrationItemStatus;
using Kind = IllustrationItemType;

constexpr const char* kGrid = "Canvas/Panel_IllustratedItem";

class CollectionTest : public GameFixture {
  protected:
    // Opens the album and lets every card pop in.
    void openAlbum() {
        open("000_Collection");
        harness->seconds(1);
    }
    // Ids count from 0 while picture names count from 1, so card 3 shows G_4.
    static std::string card(int id) { return std::string(kGrid) + "/Card" + std::to_string(id); }
    illustrationController* album() const { return component<illustrationController>("Canvas"); }
    std::size_t liveCards() const {
        std::size_t count = 0;
        // A card marked for destruction can still be among the children, so it is left out, as are
        // inactive ones.
        for (const auto& child : node(kGrid)->children())
            count += child->activeSelf() && !child->destroyRequested() ? 1 : 0;
        return count;
    }
};

// What each stored status shows of a card.
struct Look {
    Status status;
    // The order is that of the rows in the table below; "picture" stands for the card's Item node.
    bool frame, question, picture, name, tag;
};

class CardLook : public CollectionTest, public ::testing::WithParamInterface<Look> {};

TEST_P(CardLook, ShowsWhatItsStatusReveals) {
    const Look look = GetParam();
    // The status is stored before the album opens, because the cards take their look from it as
    // they are made.
    P::SetGoldenStatus(3, look.status);
    openAlbum();
    EXPECT_EQ(active(card(3) + "/Frame"), look.frame);
    EXPECT_EQ(active(card(3) + "/Question"), look.question);
    EXPECT_EQ(active(card(3) + "/Item"), look.picture);
    EXPECT_EQ(active(card(3) + "/Name"), look.name);
    EXPECT_EQ(active(card(3) + "/Tag"), look.tag);
    // Price and picture are set whatever the status, even while the nodes that carry them are
    // hidden.
    EXPECT_EQ(text(card(3) + "/Tag/Price"), "-8");
    EXPECT_EQ(component<engine::Image>(card(3) + "/Item")->picture(), "Collect/Gold/G_4");
}

// A locked card shows just its question mark, a found one its name and price tag, and a bought one
// its frame, picture and name.
INSTANTIATE_TEST_SUITE_P(Statuses, CardLook,
                         ::testing::Values(Look{Status::Lock, false, true, false, false, false},
                                           Look{Status::Unlock, false, false, false, true, true},
                                           Look{Status::Buy, true, false, true, true, false}));

TEST_F(CollectionTest, OpensOnTheKnowledgeCardsInSquareCellsAndSetsTheTimingToNone) {
    // Starting from Talking makes sure that the None below comes from opening the album.
    P::SetGameTiming(GameTiming::Talking);
    P::SetGameCoin(23);
    openAlbum();
    EXPECT_EQ(P::GetGameTiming(), GameTiming::None);
    EXPECT_EQ(text("Canvas/TopBar/Coins/Count"), "23");
    EXPECT_EQ(liveCards(), 8u);
    const engine::Vec2 cell = component<engine::GridLayout>(kGrid)->cellSize();
    EXPECT_EQ(cell.x, 360);
    EXPECT_EQ(cell.y, 440);
    EXPECT_EQ(node(card(0) + "/Item")->size().x, 280);
}

TEST_F(CollectionTest, TheSpecialTabShowsFourWideCardsWhoseFullPictureIsTheirLargeSize) {
    // A bought card opens whole when tapped; one merely found would open the purchase panel
    // instead.
    P::SetSpecialStatus(2, Status::Buy);
    openAlbum();
    ASSERT_TRUE(harness->tap("Canvas/Tabs/Special"));
    harness->seconds(1);
    EXPECT_EQ(liveCards(), 4u);
    const engine::Vec2 cell = component<engine::GridLayout>(kGrid)->cellSize();
    EXPECT_EQ(cell.x, 542);
    EXPECT_EQ(cell.y, 500);
    ASSERT_TRUE(harness->tap(card(2)));
    const engine::Node* picture = node("Canvas/Panel_CardMsg/Card/Picture");
    EXPECT_EQ(picture->size().x, 1000);
    EXPECT_EQ(picture->size().y, 750);
    EXPECT_EQ(component<engine::Image>("Canvas/Panel_CardMsg/Card/Picture")->picture(),
              "Collect/Special/S_3");
    EXPECT_EQ(component<engine::Image>("Canvas/Panel_CardMsg/Card/TypeIcon")->picture(),
              "UI/type_special");
    EXPECT_EQ(text("Canvas/Panel_CardMsg/Card/TypeLabel"), "特典圖卡");
}

// A tab chosen while the album is still opening is the one the grid fills with.
TEST_F(CollectionTest, ATabChosenWhileTheAlbumOpensIsTheOnlyOneInTheGrid) {
    // Opened without the usual wait, so the tap arrives before the first tab has finished filling
    // the grid. Cards left from that tab would push the count above the six medals.
    open("000_Collection");
    ASSERT_TRUE(harness->tap("Canvas/Tabs/Medal"));
    harness->seconds(1);
    EXPECT_EQ(liveCards(), 6u);
    EXPECT_EQ(component<engine::Image>(card(5) + "/Item")->picture(), "Collect/Medal/M_6");
}

TEST_F(CollectionTest, CardsPopInOneAfterAnotherAndAgainFromTheFirstOnATabChange) {
    openAlbum();
    ASSERT_TRUE(harness->tap("Canvas/Tabs/Medal"));
    // One frame is enough for the old tab's cards to stop counting, long before the new ones have
    // popped in.
    harness->frames(1);
    // A tab change leaves no view of the old tab standing in the grid.
    EXPECT_EQ(liveCards(), 6u);
    // Just over a tenth of a second in, the first card is past half its size while the sixth has
    // not started; half a second later the sixth has its full size.
    harness->seconds(0.1f);
    EXPECT_GT(node(card(0))->localScale().x, 0.5f);
    EXPECT_EQ(node(card(5))->localScale().x, 0);
    harness->seconds(0.5f);
    EXPECT_FLOAT_EQ(node(card(5))->localScale().x, 1);
}

TEST_F(CollectionTest, ACompletedPurchaseRevealsTheCardAndItOpensWholeFromThenOn) {
    P::SetGameCoin(12);
    // The card must be found but not yet bought, as that is the state in which a tap offers the
    // purchase.
    P::SetMedalStatus(1, Status::Unlock);
    openAlbum();
    ASSERT_TRUE(harness->tap("Canvas/Tabs/Medal"));
    harness->seconds(1);
    ASSERT_TRUE(harness->tap(card(1)));
    ASSERT_TRUE(harness->tap("Canvas/Panel_Unlock/Card/Buy"));
    EXPECT_EQ(P::GetMedalStatus(1), Status::Buy);
    // 12 coins less the price of 8.
    EXPECT_EQ(P::GetGameCoin(), 4);
    EXPECT_TRUE(active(card(1) + "/Item"));
    // Being active is not enough: with an alpha below 1 the picture would still be partly
    // see-through.
    EXPECT_EQ(component<engine::CanvasGroup>(card(1) + "/Item")->alpha(), 1);
    EXPECT_TRUE(active("Canvas/Panel_CardMsg"));
    EXPECT_EQ(text("Canvas/Panel_CardMsg/Card/Name"), CardController::MedalArray()[1].Name);
    ASSERT_TRUE(harness->tap("Canvas/Panel_CardMsg/Card/Close"));
    // The second tap must go straight to the full card, with no purchase panel and the coins still
    // at 4, so nothing is paid twice.
    ASSERT_TRUE(harness->tap(card(1)));
    EXPECT_TRUE(active("Canvas/Panel_CardMsg"));
    EXPECT_FALSE(active("Canvas/Panel_Unlock"));
    EXPECT_EQ(P::GetGameCoin(), 4);
}

// The purchase panel is closed by its own buttons; the back key meanwhile holds the full card
// a purchase would open, so it leaves the panel up.
TEST_F(CollectionTest, ThePurchasePanelClosesByItsOwnButtonsAndCostsNothingThen) {
    // Eight coins are enough for a card at 8, so an unwanted purchase would go through and show in
    // the coins and the status checked at the end.
    P::SetGameCoin(8);
    P::SetGoldenStatus(0, Status::Unlock);
    openAlbum();
    for (const char* button :
         {"Canvas/Panel_Unlock/Card/Later", "Canvas/Panel_Unlock/Card/Close"}) {
        ASSERT_TRUE(harness->tap(card(0)));
        ASSERT_TRUE(active("Canvas/Panel_Unlock"));
        ASSERT_TRUE(harness->tap(button));
        EXPECT_FALSE(active("Canvas/Panel_Unlock")) << button;
        // CloseOBJ has to be empty again after either button, not just the panel hidden.
        EXPECT_FALSE(album()->CloseOBJ) << button;
    }
    ASSERT_TRUE(harness->tap(card(0)));
    // Back must neither close the panel nor leave the album.
    harness->back();
    EXPECT_TRUE(active("Canvas/Panel_Unlock"));
    EXPECT_EQ(world->screenName(), "000_Collection");
    EXPECT_EQ(P::GetGoldenStatus(0), Status::Unlock);
    EXPECT_EQ(P::GetGameCoin(), 8);
}

TEST_F(CollectionTest, ACardAwardedInAStageIsFoundInTheAlbum) {
    open("stage1-1");
    // The instance is used through its pointer right after, so a missing one has to end the test
    // here.
    ASSERT_NE(PopCanvasController::instance.get(), nullptr);
    PopCanvasController::instance->GetCard(Kind::Golden, 4);
    open("000_Collection");
    harness->seconds(1);
    EXPECT_EQ(P::GetGoldenStatus(4), Status::Unlock);
    EXPECT_TRUE(active(card(4) + "/Name"));
    EXPECT_TRUE(active(card(4) + "/Tag"));
    EXPECT_FALSE(active(card(4) + "/Item"));
    // Its neighbour was not awarded and must still hide its name.
    EXPECT_FALSE(active(card(3) + "/Name"));
}

// A stage that awards a card again moves only a locked one on: one already found stays found,
// and one the player bought stays bought.
TEST_F(CollectionTest, AnAwardMovesOnlyALockedCardOn) {
    struct Case {
        Status before;
        Status after;
    };
    const Case cases[] = {{Status::Lock, Status::Unlock},
                          {Status::Unlock, Status::Unlock},
                          {Status::Buy, Status::Buy}};
    // One stage serves all three cases: each case rewrites the stored status, and the award has to
    // go by that value and not by one read when the stage opened.
    open("stage1-1");
    ASSERT_NE(PopCanvasController::instance.get(), nullptr);
    for (const Case& c : cases) {
        // Adds the status before the award to a failure message, to tell the cases apart.
        SCOPED_TRACE(static_cast<int>(c.before));
        P::SetGoldenStatus(4, c.before);
        PopCanvasController::instance->GetCard(Kind::Golden, 4);
        EXPECT_EQ(P::GetGoldenStatus(4), c.after);
    }
}

}  // namespace
}  // namespace game::test
