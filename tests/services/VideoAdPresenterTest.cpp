/*
 * Plays the local service's adverts over a small game screen and checks what the player sees and
 * what the game is told. The fixture wires LocalAdMediation to a VideoAdPresenter and writes the
 * advert events into calls_ in the order they arrive. Tests load an advert, let simulated time
 * pass, show it, and then tap or press back through the harness. The screen below counts its own
 * taps and back presses, so input leaking through the advert can be noticed. One test renders the
 * world to pixels and compares them with the clip's current frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FfmpegVideoDecoder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "services/LocalAdMediation.h"
#include "services/VideoAdPresenter.h"
#include "tests/services/ServiceTestSupport.h"

namespace services {
namespace {

// The same id serves the rewarded, interstitial and banner tests.
constexpr const char* kUnit = "5123456789abcdef";
constexpr double kClipSeconds = 5;  // content/video/house_ad.yaml

// A screen component that counts the back presses the game sees.
class BackCounter : public engine::Component {
    ENGINE_COMPONENT(BackCounter)
  public:
    int presses = 0;

  protected:
    // Looks at the input once per update, so a press that the advert has taken must be gone from
    // the world's input by the time the game sees it.
    void onUpdate(const engine::FrameTime&) override {
        if (world()->input().backPressed())
            ++presses;
    }
};
const engine::ComponentType& BackCounter::Type() {
    // A function-local static is built on the first call and shared afterwards, so every caller
    // gets the same type object.
    static const engine::ComponentType type = engine::describe<BackCounter>("BackCounter");
    return type;
}

// The house adverts of the local service on screen, playing the clip the build rendered.
class VideoAdPresenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        // Has to be in place before a clip is opened, so it comes ahead of anything that can show
        // an advert.
        world_.system<engine::VideoSystem>().setDecoderFactory(&engine::FfmpegVideoDecoder::make);
        makeScreen();
    }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    // A game screen under the adverts: a red full-screen button and a back-key counter.
    void makeScreen() {
        engine::Node* canvas = world_.createNode("Canvas");
        canvas->addComponent<engine::Canvas>();
        backs_ = canvas->addComponent<BackCounter>();
        engine::Node* button = world_.createNode("Button", canvas);
        // Anchors at opposite corners with no extra size stretch the button over its whole parent,
        // so a tap anywhere that is not covered by the advert would hit it.
        button->rect().anchorMin = {0, 0};
        button->rect().anchorMax = {1, 1};
        button->rect().sizeDelta = {0, 0};
        button->addComponent<engine::Image>()->setColor({1, 0, 0, 1});
        button->addComponent<engine::Button>()->addClickAction([this] { ++gameTaps_; });
    }

    void start(AdSettings settings = {}) {
        // Overrides the delay in whatever settings were passed, because the tests wait 0.6 s for a
        // load to finish.
        settings.localLoadDelay = 0.5;
        ads_ = std::make_unique<LocalAdMediation>(pumpOf(world_), settings, presenter_);
        record(ads_->rewarded.displayed, "displayed");
        record(ads_->rewarded.revenuePaid, "revenue paid");
        record(ads_->rewarded.rewardReceived, "reward");
        record(ads_->rewarded.hidden, "hidden");
        record(ads_->interstitial.displayed, "inter displayed");
        record(ads_->interstitial.hidden, "inter hidden");
        // A failed display reports three arguments, the error among them, so record() with its
        // two-argument callback does not fit.
        ads_->rewarded.displayFailed.subscribe(
            [this](const std::string&, const AdError& e, const AdInfo&) {
                calls_.push_back("display failed: " + e.message);
            });
        ads_->interstitial.displayFailed.subscribe(
            [this](const std::string&, const AdError& e, const AdInfo&) {
                calls_.push_back("inter display failed: " + e.message);
            });
        // Called after the subscriptions, so no event from starting up can be missed.
        ads_->initialize();
        harness_.frames(1);
    }
    template <class Ev>
    void record(Ev& event, std::string name) {
        // The generic second parameter accepts the advert info and the reward alike. The name is
        // copied into the callback, since the parameter is gone by the time an event fires.
        event.subscribe([this, name](const std::string&, const auto&) { calls_.push_back(name); });
    }
    // ASSERT_TRUE needs a void function, and a failure leaves this helper but not the test that
    // called it. Callers therefore check showing() themselves.
    void showRewarded() {
        ads_->loadRewardedAd(kUnit);
        harness_.seconds(0.6f);
        ASSERT_TRUE(ads_->isRewardedAdReady(kUnit));
        ads_->showRewardedAd(kUnit);
        harness_.frames(2);
    }
    // There may be no panel before the first advert, hence the null check ahead of showing().
    bool showing() const { return presenter_.panel() && presenter_.panel()->showing(); }
    bool closeIsUp() const { return harness_.isActive("AdPanel/Close"); }
    std::string countdown() const {
        return harness_.node("AdPanel/Countdown")->getComponent<engine::Text>()->text();
    }
    using Calls = std::vector<std::string>;

    engine::World world_;
    engine::Harness harness_{world_};
    VideoAdPresenter presenter_{world_};
    // Declared after world_ and presenter_, which it is built on, so it is destroyed before them.
    std::unique_ptr<LocalAdMediation> ads_;
    Calls calls_;
    BackCounter* backs_ = nullptr;
    int gameTaps_ = 0;
};

TEST_F(VideoAdPresenterTest, ARewardedVideoPlaysOverTheGameAndRewardsWhenItHasPlayedToTheEnd) {
    start();
    showRewarded();
    ASSERT_TRUE(showing());
    EXPECT_TRUE(presenter_.panel()->node()->persistent()) << "an advert outlives its screen";
    EXPECT_TRUE(presenter_.panel()->video->isPlaying());
    EXPECT_EQ(calls_, (Calls{"displayed", "revenue paid"}));
    EXPECT_EQ(countdown(), "再看 5 秒即可獲得獎勵");
    EXPECT_FALSE(closeIsUp());

    harness_.seconds(2.0f);
    EXPECT_TRUE(closeIsUp()) << "the close button comes up after two seconds";
    EXPECT_EQ(countdown(), "再看 3 秒即可獲得獎勵");
    // Stops just short of the end: 2.0 s and 2.9 s plus the two frames from showRewarded() make
    // about 4.93 s of 5. The 0.2 s step further down then crosses the end.
    harness_.seconds(static_cast<float>(kClipSeconds) - 2.1f);
    EXPECT_EQ(calls_.size(), 2u) << "no reward before the clip's end";
    harness_.seconds(0.2f);
    EXPECT_EQ(calls_, (Calls{"displayed", "revenue paid", "reward"}));
    EXPECT_EQ(countdown(), "已獲得獎勵");
    EXPECT_TRUE(showing()) << "the player closes the advert";

    ASSERT_TRUE(harness_.tap("AdPanel/Close"));
    harness_.frames(1);
    EXPECT_FALSE(showing());
    EXPECT_FALSE(harness_.isActive("AdPanel"));
    EXPECT_EQ(calls_, (Calls{"displayed", "revenue paid", "reward", "hidden"}));
    // The tap on the close button must not fall through to the full-screen button under it.
    EXPECT_EQ(gameTaps_, 0);

    // The next video plays from its start.
    showRewarded();
    EXPECT_TRUE(showing());
    EXPECT_EQ(countdown(), "再看 5 秒即可獲得獎勵");
    EXPECT_FALSE(closeIsUp());
}

TEST_F(VideoAdPresenterTest, WhileItShowsTheAdvertTakesEveryTapAndTheBackKey) {
    start();
    showRewarded();
    // The tap is aimed at the game's own button, yet it lands on the advert lying over it.
    ASSERT_TRUE(harness_.tap("Canvas/Button"));
    harness_.back();
    harness_.frames(1);
    EXPECT_EQ(gameTaps_, 0) << "the advert covers the game";
    EXPECT_EQ(backs_->presses, 0) << "the back key is the advert's";
    EXPECT_TRUE(showing()) << "before the close button is up the back key does nothing";

    // Closed with the back key halfway: no reward.
    harness_.seconds(2.0f);
    harness_.back();
    harness_.frames(1);
    EXPECT_FALSE(showing());
    EXPECT_EQ(backs_->presses, 0);
    // Runs past the moment the clip would have ended, so a reward still pending after the early
    // close would appear in calls_.
    harness_.seconds(static_cast<float>(kClipSeconds));
    EXPECT_EQ(calls_, (Calls{"displayed", "revenue paid", "hidden"}));
    EXPECT_TRUE(engine::Log::contains("獎勵廣告未看完就關閉"));

    harness_.back();
    ASSERT_TRUE(harness_.tap("Canvas/Button"));
    EXPECT_EQ(backs_->presses, 1) << "with the advert gone the game has its keys back";
    EXPECT_EQ(gameTaps_, 1);
}

TEST_F(VideoAdPresenterTest, TheAdvertIsDrawnAboveTheGameFromTheClipsFrames) {
    start();
    showRewarded();
    harness_.seconds(3.0f);
    engine::FontLibrary fonts(std::nullopt, std::nullopt);
    const engine::Resources& resources = world_.system<engine::Resources>();
    std::string error;
    auto canvas = engine::OffscreenCanvas::create(world_.canvasSize(), fonts,
                                                  engine::picturesOf(resources), error);
    ASSERT_TRUE(canvas) << error;
    // The world is not stepped between this drawing and the reading of the player's frame below,
    // otherwise the clip could move on and the two would differ.
    canvas->render(engine::DrawListBuilder().build(world_));

    // The middle of the screen shows the clip's middle, not the red game below.
    const engine::PixelImage& frame = *presenter_.panel()->video->frame();
    // Index of the centre pixel's red byte, at four bytes per pixel. In a frame 4 wide and 2 high
    // it would be (1 * 4 + 2) * 4 = 24. The cast makes the product run in size_t instead of int.
    const std::size_t i =
        (static_cast<std::size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
    // The centre of a canvas of 1125 by 2436. The tolerance of 0.05 below, about 13 steps of 255,
    // leaves room for scaling and rounding.
    const engine::Color shown = canvas->pixel({562, 1218});
    EXPECT_NEAR(shown.r, frame.rgba[i] / 255.0f, 0.05);
    EXPECT_NEAR(shown.g, frame.rgba[i + 1] / 255.0f, 0.05);
    EXPECT_NEAR(shown.b, frame.rgba[i + 2] / 255.0f, 0.05);
}

TEST_F(VideoAdPresenterTest, AnInterstitialPlaysTheSameWayWithoutAReward) {
    start();
    ads_->loadInterstitial(kUnit);
    harness_.seconds(0.6f);
    ads_->showInterstitial(kUnit);
    harness_.frames(2);
    ASSERT_TRUE(showing());
    EXPECT_EQ(countdown(), "廣告 5 秒");
    harness_.seconds(static_cast<float>(kClipSeconds));
    // The clip is over and there is no reward to announce, so the countdown goes blank.
    EXPECT_EQ(countdown(), "");
    ASSERT_TRUE(harness_.tap("AdPanel/Close"));
    harness_.frames(1);
    // Revenue is recorded for rewarded adverts alone, so its absence here says nothing about
    // interstitials.
    EXPECT_EQ(calls_, (Calls{"inter displayed", "inter hidden"}));
}

TEST_F(VideoAdPresenterTest, AClipThatCannotPlayOrASecondAdvertFailsToShowAndLeavesNothing) {
    AdSettings missing;
    // Loading still succeeds with an unknown clip; the failure comes at showing. The game then
    // gets one failure event and neither "displayed" nor "hidden".
    missing.localVideo = "no_such_clip";
    start(missing);
    ads_->loadRewardedAd(kUnit);
    harness_.seconds(0.6f);
    ads_->showRewardedAd(kUnit);
    harness_.frames(2);
    EXPECT_FALSE(showing());
    EXPECT_FALSE(harness_.isActive("AdPanel"));
    EXPECT_EQ(calls_, (Calls{"display failed: 廣告影片無法播放"}));
    EXPECT_FALSE(ads_->isRewardedAdReady(kUnit)) << "the unit is free to load again";
}

TEST_F(VideoAdPresenterTest, ASecondAdvertWhileOneShowsFailsToShow) {
    start();
    // Requested first, so that the 0.6 s wait inside showRewarded() loads both adverts.
    ads_->loadInterstitial(kUnit);
    showRewarded();
    ads_->showInterstitial(kUnit);
    harness_.frames(2);
    EXPECT_TRUE(showing());
    // Looks at the last call because the rewarded advert has already added its own events.
    EXPECT_EQ(calls_.back(), "inter display failed: 另一則廣告正在播放");
}

TEST_F(VideoAdPresenterTest, TheBannerIsAStripAcrossTheBottomInItsColour) {
    start();
    ads_->createBanner(kUnit, BannerPosition::BottomCenter);
    ads_->setBannerBackgroundColor(kUnit, {0, 0, 0, 1});
    // Asked for before loading is done. The request is remembered, and the strip comes up after
    // the wait without a second call.
    ads_->showBanner(kUnit);
    EXPECT_FALSE(presenter_.banner()) << "nothing shows before the banner has loaded";
    harness_.seconds(0.6f);
    ASSERT_TRUE(harness_.isActive("AdBanner/Strip"));
    const engine::Node* strip = harness_.node("AdBanner/Strip");
    EXPECT_EQ(strip->worldPosition().y, 0);
    EXPECT_EQ(strip->size(), (engine::Vec2{1125, VideoAdPresenter::kBannerHeight}));
    EXPECT_EQ(strip->getComponent<engine::Image>()->color(), (engine::Color{0, 0, 0, 1}));
    ads_->hideBanner(kUnit);
    EXPECT_FALSE(harness_.isActive("AdBanner"));

    // Goes to the presenter directly, past the mediation. The strip pointer taken earlier is still
    // used, as the same node is moved and recoloured: its y goes from 0 at the bottom to 2436 at
    // the top.
    presenter_.showBanner(BannerPosition::TopCenter, {0, 0, 1, 1});
    EXPECT_EQ(strip->worldPosition().y, 2436);
    EXPECT_EQ(strip->getComponent<engine::Image>()->color(), (engine::Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace services
