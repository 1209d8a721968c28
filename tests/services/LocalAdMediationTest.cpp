#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/LocalAdMediation.h"
#include "services/TimedAdPresenter.h"
#include "tests/services/ServiceTestSupport.h"

namespace services {
namespace {

using test::kFrame;
using test::stepSeconds;

class LocalAdMediationTest : public ::testing::Test {
  protected:
    // Kept apart from SetUp because each test picks its own settings, and one builds the objects
    // twice. The recorders are attached before any load, so no early answer is missed.
    void make(AdSettings settings) {
        settings_ = settings;
        // Tests that play an advert step 4 seconds afterwards, more than the 3.0 given here, so
        // that it has closed by the time they compare.
        presenter_ = std::make_unique<TimedAdPresenter>(pumpOf(world_), 3.0);
        ads_ = std::make_unique<LocalAdMediation>(pumpOf(world_), settings_, *presenter_);
        record(ads_->rewarded.loaded, "loaded");
        record(ads_->rewarded.loadFailed, "load failed");
        record(ads_->rewarded.displayed, "displayed");
        record(ads_->rewarded.revenuePaid, "revenue paid");
        record(ads_->rewarded.rewardReceived, "reward");
        record(ads_->rewarded.hidden, "hidden");
        record(ads_->banner.loaded, "banner loaded");
        record(ads_->interstitial.displayed, "inter displayed");
        record(ads_->interstitial.hidden, "inter hidden");
        // This event passes three arguments, whereas the lambda in record takes two, so it is
        // subscribed by hand.
        ads_->rewarded.displayFailed.subscribe(
            [this](const std::string&, const AdError&, const AdInfo&) {
                calls_.push_back("display failed");
            });
    }
    template <class Ev>
    void record(Ev& event, std::string name) {
        // The generic second parameter accepts advert details and load errors alike. The name is
        // captured by value because the subscription outlives this call.
        event.subscribe([this, name](const std::string&, const auto&) { calls_.push_back(name); });
    }
    void initialise() {
        ads_->setSdkKey(std::string(86, 'k'));
        ads_->initialize();
        // Initialisation takes effect in a later frame, hence the step before the check.
        world_.step(kFrame);
        ASSERT_TRUE(ads_->isInitialized());
    }

    // Members are destroyed from the bottom up: the mediation goes before the presenter it uses,
    // and both before the world.
    engine::World world_;
    AdSettings settings_;
    std::unique_ptr<TimedAdPresenter> presenter_;
    std::unique_ptr<LocalAdMediation> ads_;
    std::vector<std::string> calls_;
};

TEST_F(LocalAdMediationTest, LoadsAfterTheDelayAndFailsTheConfiguredFirstLoads) {
    AdSettings s;
    s.localLoadDelay = 2;
    s.localFailFirst = 2;
    make(s);
    initialise();
    for (int attempt = 0; attempt < 3; ++attempt) {
        ads_->loadRewardedAd("unit");
        stepSeconds(world_, 1.9);
        // After 1.9 of the 2 seconds the current load must still be open, so the log holds just
        // the earlier answers: 0, 1 and then 2. The next 0.2 seconds carry it past the delay, and
        // the third load is the first to succeed.
        EXPECT_EQ(calls_.size(), static_cast<std::size_t>(attempt)) << "answered early";
        stepSeconds(world_, 0.2);
    }
    EXPECT_EQ(calls_, (std::vector<std::string>{"load failed", "load failed", "loaded"}));
    EXPECT_TRUE(ads_->isRewardedAdReady("unit"));
    // Readiness belongs to one advert unit, not to rewarded videos as a whole.
    EXPECT_FALSE(ads_->isRewardedAdReady("another unit"));
}

TEST_F(LocalAdMediationTest, FillRateZeroNeverFillsAndOneAlwaysDoes) {
    for (double rate : {0.0, 1.0}) {
        // Both rounds share the log, so the 20 answers of the first must not count in the second.
        calls_.clear();
        AdSettings s;
        s.localLoadDelay = 0.1;
        s.localFillRate = rate;
        make(s);
        initialise();
        for (int i = 0; i < 20; ++i) {
            ads_->loadRewardedAd("u" + std::to_string(i));
        }
        stepSeconds(world_, 0.2);
        const auto fills = std::count(calls_.begin(), calls_.end(), "loaded");
        EXPECT_EQ(fills, rate == 0 ? 0 : 20);
        // Every load gets exactly one answer: at rate 0 the log holds 20 failures, at rate 1 it
        // holds 20 successes.
        EXPECT_EQ(calls_.size(), 20u);
    }
}

TEST_F(LocalAdMediationTest, ARewardedVideoReportsInTheRealOrderInLaterFrames) {
    make(AdSettings{});
    initialise();
    ads_->loadRewardedAd("unit");
    stepSeconds(world_, 2);
    // Drops the "loaded" entry, so that the comparison starts with the show.
    calls_.clear();
    ads_->showRewardedAd("unit");
    EXPECT_TRUE(calls_.empty()) << "nothing is reported inside the show call";
    // Showing uses the advert up at once, before the first event is reported, so a second show
    // cannot reuse it.
    EXPECT_FALSE(ads_->isRewardedAdReady("unit"));
    EXPECT_TRUE(presenter_->playing());
    stepSeconds(world_, 4);
    EXPECT_EQ(calls_, (std::vector<std::string>{"displayed", "revenue paid", "reward", "hidden"}));
    EXPECT_FALSE(presenter_->playing());
}

TEST_F(LocalAdMediationTest, ShowingWithoutAReadyAdvertDoesNothing) {
    make(AdSettings{});
    initialise();
    ads_->showRewardedAd("unit");
    ads_->showInterstitial("unit");
    stepSeconds(world_, 5);
    // This also rules out "display failed": a show without an advert is ignored, not reported as
    // an error.
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(presenter_->playing());
}

TEST_F(LocalAdMediationTest, LoadsBeforeInitialisationFail) {
    make(AdSettings{});
    ads_->loadRewardedAd("unit");
    // One frame is enough here, because without initialisation the failure does not wait for the
    // load delay.
    world_.step(kFrame);
    EXPECT_EQ(calls_, (std::vector<std::string>{"load failed"}));
}

TEST_F(LocalAdMediationTest, AnInterstitialPlaysAndCloses) {
    make(AdSettings{});
    initialise();
    ads_->loadInterstitial("inter");
    stepSeconds(world_, 2);
    ASSERT_TRUE(ads_->isInterstitialReady("inter"));
    ads_->showInterstitial("inter");
    stepSeconds(world_, 4);
    // The log needs no clearing first, because loading an interstitial is not among the recorded
    // events.
    EXPECT_EQ(calls_, (std::vector<std::string>{"inter displayed", "inter hidden"}));
}

TEST_F(LocalAdMediationTest, ABannerShowsOnceLoadedEvenIfAskedEarlier) {
    make(AdSettings{});
    initialise();
    ads_->createBanner("banner", BannerPosition::BottomCenter);
    ads_->setBannerBackgroundColor("banner", engine::Color{0, 0, 0, 1});
    ads_->showBanner("banner");
    // The request to show is remembered while the banner loads and takes effect once it has,
    // without a second call.
    EXPECT_FALSE(presenter_->bannerShown());
    stepSeconds(world_, 2);
    EXPECT_EQ(calls_, (std::vector<std::string>{"banner loaded"}));
    EXPECT_TRUE(presenter_->bannerShown());
    ads_->hideBanner("banner");
    EXPECT_FALSE(presenter_->bannerShown());
}

TEST_F(LocalAdMediationTest, TheDebuggerNamesNoFullUnitIdentifier) {
    // The log is shared by the whole process; clearing it keeps lines of earlier tests out of the
    // searches below.
    engine::Log::clear();
    make(AdSettings{});
    initialise();
    ads_->loadRewardedAd("5123456789abcdef");
    stepSeconds(world_, 2);
    ads_->showMediationDebugger();
    // The last four characters are enough to tell units apart in the log, while the full unit id
    // and the SDK key must not appear.
    EXPECT_TRUE(engine::Log::contains("…cdef"));
    EXPECT_FALSE(engine::Log::contains("5123456789abcdef"));
    EXPECT_FALSE(engine::Log::contains(std::string(86, 'k')));
}

}  // namespace
}  // namespace services
