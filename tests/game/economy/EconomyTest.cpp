/*
 * Runs the coin and ticket counters, the ticket popup and the single flying coin through simulated
 * time, then checks the player store, the visible state and the sounds played. The base fixture
 * installs an audio backend that records plays and a layer that hosts the flying icons. The
 * counter tests fill in a panel, run one frame, start an animation and look at the result shortly
 * before and shortly after the moment it is due. The popup tests build on the same fixture and add
 * two buttons and a count of free tickets.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/economy/CoinPanelController.h"
#include "game/economy/GameCoinPrefab.h"
#include "game/economy/NeedTickets.h"
#include "game/economy/TicketPanelController.h"
#include "game/shell/AdwaveInit.h"
#include "game/shell/SoundManager.h"
#include "tests/game/economy/GainIconLayer.h"
#include "tests/game/shell/ServicesFixture.h"

namespace game {
namespace {

// The clips the game's sound manager plays for the effects of the counters and the popup.
const std::map<std::string, std::string> kEffectOfClip = {
    {"Audio/GUI_Select_29", "ButtonClickSound"},
    {"Audio/bo", "GetLoveSound"},
    {"Audio/se_tovamelo_system46", "SpecialStar"},
    {"Audio/ding2", "CoinGet"},
};

// What the real sound manager played, named by effect.
class RecordedSounds {
  public:
    // Borrowed: the audio system owns the backend. It is null until SetUp has run, and played()
    // uses it without a check.
    const engine::NullAudioBackend* backend = nullptr;

    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const engine::PlayRecord& r : backend->played()) {
            // A clip outside the table keeps its own path, so an unexpected sound still shows up
            // when a whole list is compared.
            auto it = kEffectOfClip.find(r.clip);
            names.push_back(it == kEffectOfClip.end() ? r.clip : it->second);
        }
        return names;
    }
    long count(const std::string& name) const {
        const std::vector<std::string> names = played();
        return std::count(names.begin(), names.end(), name);
    }
};

class EconomyTest : public test::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer has to be taken before the move below, which leaves the local unique_ptr
        // empty.
        sounds_.backend = backend.get();
        world_.system<engine::AudioSystem>().setBackend(std::move(backend));
        engine::Node* manager = world_.createNode("SoundManager");
        // Both child nodes have their audio sources before SoundManager is added, so they are
        // there however early it looks for them.
        world_.createNode("Effects", manager)->addComponent<engine::AudioSource>();
        world_.createNode("Loop", manager)->addComponent<engine::AudioSource>();
        manager->addComponent<SoundManager>();
        popCanvas_ = world_.createNode("PopCanvasController");
        // The layer names its own node as the parent of every icon, so the child count of this
        // node is the number of icons in flight.
        popCanvas_->addComponent<test::GainIconLayer>();
    }

    // The panel's fields are filled in after the component is made, so a test runs its first frame
    // only once this has returned.
    CoinPanelController* coinPanel() {
        auto* panel = make<CoinPanelController>("CoinPanel");
        panel->coinPanel = world_.createNode("coinPanel");
        panel->coinPanel->setLocalPosition({400, 1000, 0});
        panel->nowCoins = world_.createNode("nowCoins")->addComponent<engine::Text>();
        engine::Node* prefab = world_.createNode("coinIcon");
        prefab->addComponent<engine::Image>();
        prefab->setActive(false);
        panel->coinPrefab = prefab;
        return panel;
    }
    // SQLite counts the rows inserted, updated or deleted since the connection was opened. The
    // difference from the snapshot is the number of rows changed since then, and storing an
    // unchanged value counts too.
    int writes() const { return sqlite3_total_changes(db_->handle()) - writesAtStart_; }
    void countWritesFromHere() { writesAtStart_ = sqlite3_total_changes(db_->handle()); }
    std::size_t flyingIcons() const { return popCanvas_->childCount(); }

    RecordedSounds sounds_;
    engine::Node* popCanvas_ = nullptr;
    int writesAtStart_ = 0;
};

TEST_F(EconomyTest, CoinAnimOfZeroOnlyRereadsTheStore) {
    PlayerPrefHelper::SetGameCoin(30);
    CoinPanelController* panel = coinPanel();
    frames(1);
    // Taken after SetGameCoin and the first frame, so that their own writes are not counted
    // against the animation.
    countWritesFromHere();
    panel->CoinAnim(0);
    seconds(2);
    EXPECT_EQ(panel->TotalCoin, 30);
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(sounds_.played().empty());
    EXPECT_EQ(flyingIcons(), 0u);
}

TEST_F(EconomyTest, TheLastCoinOfABurstLandsAfterStaggerTimesNMinusOnePlusFlight) {
    PlayerPrefHelper::SetGameCoin(3);
    CoinPanelController* panel = coinPanel();
    frames(1);
    countWritesFromHere();
    panel->CoinAnim(12);
    EXPECT_EQ(flyingIcons(), 12u);
    // Coins start 0.05 s apart and fly for 0.55 s. The twelfth starts at 11 * 0.05 = 0.55 s and
    // lands at 1.1 s.
    const double lastLanding = 11 * 0.05 + 0.55;  // 1.1 s
    // The two waits bracket the landing: two frames before it the store is still below 3 + 12 =
    // 15, one frame after it the total is reached.
    seconds(lastLanding - 2 * test::kFrame);
    EXPECT_LT(PlayerPrefHelper::GetGameCoin(), 15);
    EXPECT_EQ(sounds_.count("SpecialStar"), 0);
    seconds(3 * test::kFrame);
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 15);
    EXPECT_EQ(panel->nowCoins->text(), "15");
    // One row changes for each coin that lands, not one for the whole burst, while the closing
    // star sound is played once.
    EXPECT_EQ(writes(), 12);
    EXPECT_EQ(sounds_.count("GetLoveSound"), 12);
    EXPECT_EQ(sounds_.count("SpecialStar"), 1);
    // The icons are counted a frame after the last landing, which leaves time for the final one to
    // be removed.
    frames(1);
    EXPECT_EQ(flyingIcons(), 0u);
}

TEST_F(EconomyTest, OneCoinFliesAtOnceAndPunchesTheCounter) {
    CoinPanelController* panel = coinPanel();
    frames(1);
    panel->CoinAnim(1);
    // With a single coin there is no stagger, so the flight time alone decides. That coin is both
    // first and last, hence one landing sound followed by the star.
    seconds(0.55 + test::kFrame);
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 1);
    EXPECT_EQ(sounds_.played(), (std::vector<std::string>{"GetLoveSound", "SpecialStar"}));
}

TEST_F(EconomyTest, OverlappingBurstsEndAtTheStartPlusBothGains) {
    PlayerPrefHelper::SetGameCoin(10);
    CoinPanelController* panel = coinPanel();
    frames(1);
    panel->CoinAnim(5);
    // The five coins land between 0.55 s and 0.75 s, so the second burst starts while the store is
    // between 10 and 15. The end must still be 10 + 5 + 12 = 27, which fails if either burst
    // writes a total worked out without the other.
    seconds(0.6);  // some of the first burst have landed
    panel->CoinAnim(12);
    seconds(2);
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 27);
    EXPECT_EQ(panel->TotalCoin, 27);
}

TEST_F(EconomyTest, LeavingTheScreenMidBurstStillSavesEveryCoin) {
    CoinPanelController* panel = coinPanel();
    frames(1);
    panel->CoinAnim(12);
    // Coins land from 0.55 s on, so at 0.7 s some are saved and the rest are in flight or not yet
    // started. Destroying both the panel and the icons' parent must not lose those.
    seconds(0.7);
    panel->node()->destroy();
    popCanvas_->destroy();
    frames(1);
    EXPECT_EQ(PlayerPrefHelper::GetGameCoin(), 12);
}

TEST_F(EconomyTest, TicketsFlyIntoTheScreensIconHostAtTheirOwnPace) {
    PlayerPrefHelper::SetTickets(0);
    auto* panel = make<TicketPanelController>("TicketPanel");
    panel->ticketPanel = world_.createNode("ticketPanel");
    panel->nowTickets = world_.createNode("nowTickets")->addComponent<engine::Text>();
    engine::Node* prefab = world_.createNode("ticketIcon");
    prefab->addComponent<engine::Image>();
    panel->ticketPrefab = prefab;
    frames(1);
    panel->CoinAnim(3);
    EXPECT_EQ(flyingIcons(), 3u);
    // Tickets start 0.08 s apart, so they land at 0.55, 0.63 and 0.71 s. Two frames before the
    // last landing exactly two are stored.
    seconds(2 * 0.08 + 0.55 - 2 * test::kFrame);
    EXPECT_EQ(PlayerPrefHelper::GetTickets(), 2);
    seconds(3 * test::kFrame);
    EXPECT_EQ(PlayerPrefHelper::GetTickets(), 3);
}

class NeedTicketsTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        popup_ = make<NeedTickets>("NeedTickets");
        popup_->node()->addComponent<engine::CanvasGroup>()->setAlpha(0);
        engine::Node* freeCoin = world_.createNode("FreeCoin");
        freeCoin->addComponent<engine::CanvasGroup>();
        popup_->FreeCoin = freeCoin->addComponent<engine::Button>();
        popup_->Later = world_.createNode("Later")->addComponent<engine::Button>();
        popup_->GetFreeTicket.subscribe([this] { ++freeTickets_; });
    }
    float freeCoinAlpha() const {
        return popup_->FreeCoin->node()->getComponent<engine::CanvasGroup>()->alpha();
    }

    NeedTickets* popup_ = nullptr;
    int freeTickets_ = 0;
};

TEST_F(NeedTicketsTest, TheFreeTicketButtonIsDisabledEveryFrameUntilTheFirstFrameAVideoIsReady) {
    AdwaveInit* ads = make<AdwaveInit>("AdManager");
    bool sawReady = false;
    for (int frame = 0; frame < 60 && !sawReady; ++frame) {
        // Turned on again before each frame, so the popup has to switch it off every time; doing
        // so once at the start would fail on the second pass.
        popup_->FreeCoin->setInteractable(true);  // whatever else turned it on
        frames(1);
        // The loop ends on the first ready frame. The button and its alpha must already agree with
        // the advert state in that same frame.
        sawReady = ads->IsRewardedAdReady();
        EXPECT_EQ(popup_->FreeCoin->interactable(), sawReady) << "frame " << frame;
        EXPECT_EQ(freeCoinAlpha(), sawReady ? 1.0f : 0.5f);
    }
    EXPECT_TRUE(sawReady);
    EXPECT_TRUE(popup_->isADready);
    // Exactly one line: the message belongs to the change to ready, not to each frame.
    EXPECT_EQ(engine::Log::count("廣告OK"), 1u);
}

TEST_F(NeedTicketsTest, TheFreeTicketHidesAtOnceAndLaterFadesOut) {
    make<AdwaveInit>("AdManager");
    // Gives the advert time to become ready, since the free button cannot be used before that.
    seconds(1);
    popup_->NeedTicketsPop();
    seconds(0.36 + test::kFrame);
    EXPECT_EQ(popup_->panel->alpha(), 1);
    EXPECT_TRUE(popup_->panel->blocksRaycasts());
    popup_->FreeCoin->click();
    // The free ticket path has no fade: one frame after the click the panel is fully hidden.
    frames(1);
    EXPECT_EQ(freeTickets_, 1);
    EXPECT_EQ(popup_->panel->alpha(), 0);
    EXPECT_FALSE(popup_->panel->interactable());
    EXPECT_EQ(sounds_.count("ButtonClickSound"), 1);
    EXPECT_TRUE(engine::Log::contains("廣告還原"));

    popup_->NeedTicketsPop();
    seconds(0.4);
    popup_->Later->click();
    // Taps pass through from the click on, although the fade is still visible 0.18 s later and is
    // over by 0.38 s.
    EXPECT_FALSE(popup_->panel->blocksRaycasts());
    seconds(0.18);
    EXPECT_GT(popup_->panel->alpha(), 0);
    seconds(0.2);
    EXPECT_EQ(popup_->panel->alpha(), 0);
    // Closing works through the canvas group and leaves the node active, so the popup can be shown
    // again.
    EXPECT_TRUE(popup_->node()->activeSelf());
    EXPECT_EQ(freeTickets_, 1);
}

// Whoever holds the popup on a close stack hears once when it stops being up: closed, hidden
// for the video, or switched off by a back key. A popup already down says nothing again.
TEST_F(NeedTicketsTest, ThePopupSaysWhenItIsNoLongerUp) {
    make<AdwaveInit>("AdManager");
    seconds(1);
    int hidden = 0;
    popup_->Hidden.subscribe([&hidden] { ++hidden; });
    EXPECT_FALSE(popup_->isUp());

    popup_->NeedTicketsPop();
    EXPECT_TRUE(popup_->isUp());
    popup_->Later->click();
    EXPECT_FALSE(popup_->isUp());
    EXPECT_EQ(hidden, 1);
    // Called directly while the popup is down, to show that a second close does not raise the
    // count.
    popup_->LaterClicked();
    EXPECT_EQ(hidden, 1) << "already down";

    // Opening again arms the notice again, so hiding for the video brings the count from 1 to 2.
    popup_->NeedTicketsPop();
    popup_->FreeCoin->click();
    EXPECT_FALSE(popup_->isUp());
    EXPECT_EQ(hidden, 2);

    popup_->NeedTicketsPop();
    // isUp() has to follow the node's active state too, as no button is involved here.
    popup_->node()->setActive(false);
    EXPECT_FALSE(popup_->isUp());
}

TEST_F(NeedTicketsTest, WithoutAnyAdvertManagerTheButtonStaysDimmed) {
    popup_->NeedTicketsPop();
    seconds(1);
    EXPECT_FALSE(popup_->FreeCoin->interactable());
    EXPECT_EQ(freeCoinAlpha(), 0.5f);
}

TEST_F(EconomyTest, ACoinDestroysItselfAfterFifteenSecondsAndAGottenOneReachesHalfAlpha) {
    // Nothing hands these two nodes to the coin; they are only present in the world under their
    // names, before the coin is made.
    world_.createNode("coinImage")->setLocalPosition({500, 2000, 0});
    world_.createNode("forCoinPrefabPos")->setLocalPosition({100, 100, 0});
    engine::Node* coin = world_.createNode("coin");
    auto* image = coin->addComponent<engine::Image>();
    auto* prefab = coin->addComponent<GameCoinPrefab>();
    // A handle can still be asked after the node is destroyed, where the raw pointer would dangle.
    engine::Handle<engine::Node> alive(coin);
    frames(1);
    prefab->GameSceneAnim(static_cast<int>(GameCoinPrefab::myCoinPrefabType::Gotten));
    float highest = 0;
    // The alpha is sampled on every frame because its peak may last for just one; 90 frames are
    // 1.5 s.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        highest = std::max(highest, image->alpha());
    }
    EXPECT_NEAR(highest, 0.5f, 1e-4);
    EXPECT_EQ(sounds_.count("CoinGet"), 1);
    // The 1.5 s of the loop already count towards the fifteen, so they are taken off before
    // checking on both sides of the end.
    seconds(15 - 1.5 - 2 * test::kFrame);
    EXPECT_TRUE(alive);
    seconds(3 * test::kFrame);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game
