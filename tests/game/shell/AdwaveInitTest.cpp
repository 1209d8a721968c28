/*
 * Runs the rewarded-video component against the local advert service and checks when it loads,
 * retries, rewards and reloads. start() builds the component and listens to its events, and the
 * tests then move the clock in steps chosen around a load time of 0.5 s. The event counters and
 * failure times belong to the fixture, so a test that looks at a second phase clears them or
 * counts on from the first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/shell/AdwaveInit.h"
#include "tests/game/shell/ServicesFixture.h"

namespace game {
namespace {

// Closes every advert at once, unwatched, as a player who skips it.
class SkippingPresenter : public services::AdPresenter {
  public:
    // Reports the start and the close before returning and no reward in between, which is what
    // makes the video count as skipped.
    void present(services::AdFormat, const std::string&, services::AdPlayback p) override {
        p.started();
        p.closed();
    }
    void showBanner(services::BannerPosition, engine::Color) override {}
    void hideBanner() override {}
};

class AdwaveInitTest : public test::ServicesFixture {
  protected:
    // The labels and subscriptions are in place before the two frames run, so that the first load
    // cannot report to nobody.
    AdwaveInit* start() {
        AdwaveInit* ads = make<AdwaveInit>("AdManager");
        ads->Text_RADStatus = world_.createNode("RADStatus")->addComponent<engine::Text>();
        ads->Text_ADStatus = world_.createNode("ADStatus")->addComponent<engine::Text>();
        loads_ = ads->RewardedVideoLoaded.subscribe([this] { ++loadedEvents_; });
        rewards_ = ads->RewardedVideoReceivedReward.subscribe([this] { ++rewardEvents_; });
        hub_->ads().rewarded.loadFailed.subscribe(
            [this](const std::string&, const services::AdError&) {
                failureTimes_.push_back(hub_->pump().now());
            });
        frames(2);
        return ads;
    }

    int loadedEvents_ = 0;
    int rewardEvents_ = 0;
    int loads_ = 0, rewards_ = 0;
    std::vector<double> failureTimes_;
};

TEST_F(AdwaveInitTest, StartsTheServiceUsesTheAndroidUnitAndLoadsAVideo) {
    AdwaveInit* ads = start();
    EXPECT_EQ(ads->Text_ADStatus->text(), "SDK初始化成功");
    EXPECT_EQ(ads->_rewardedUnitID, "5123456789abcdef");
    EXPECT_FALSE(ads->IsRewardedAdReady());
    seconds(0.6);
    EXPECT_TRUE(ads->IsRewardedAdReady());
    EXPECT_EQ(loadedEvents_, 1);
    EXPECT_EQ(ads->Text_RADStatus->text(), "獎勵廣告載入成功");
    // The log may show only the last four characters of the unit id; the whole id must not appear
    // in it.
    EXPECT_TRUE(engine::Log::contains("獎勵廣告載入成功 …cdef"));
    EXPECT_FALSE(engine::Log::contains("5123456789abcdef"));
}

TEST_F(AdwaveInitTest, FailedLoadsBackOffTwoToSixtyFourSecondsAndASuccessRestartsAtTwo) {
    // Set before start(), because the first load is asked for there and has to fail too.
    hub_->localAds().failNextLoads(8);
    AdwaveInit* ads = start();
    // The waits add up to 190 s and the eight loads to 4 s, so the eighth failure falls at about
    // 194 s. The extra second is a margin, well short of the ninth load.
    seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 8 * 0.5 + 1);
    ASSERT_EQ(failureTimes_.size(), 8u);
    // Eight failures have seven gaps. The wait doubles from 2 s and stays at 64 s from the sixth
    // on.
    const std::vector<double> waits{2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i + 1 < failureTimes_.size(); ++i) {
        // Each retry waits out its back-off, then the load itself takes 0.5 s.
        EXPECT_NEAR(failureTimes_[i + 1] - failureTimes_[i], waits[i] + 0.5, 2 * test::kFrame)
            << "after failure " << i + 1;
    }
    // The count goes on past the longest wait: it is 8 here although the wait stopped growing at
    // 6.
    EXPECT_EQ(ads->retryAttempt_rewarded, 8);
    EXPECT_EQ(ads->Text_RADStatus->text(), "獎勵廣告載入失敗");
    // The ninth load (after 64 s) succeeds and resets the count.
    seconds(64.6);
    EXPECT_TRUE(ads->IsRewardedAdReady());
    EXPECT_EQ(ads->retryAttempt_rewarded, 0);

    // The next failure waits 2 s again.
    failureTimes_.clear();
    hub_->localAds().failNextLoads(2);
    ads->ShowRewardedAd();
    // 3.1 s cover the video, 0.6 s the load asked for on its close, which fails, and 2.6 s the 2 s
    // wait with the second failing load.
    seconds(3.1 + 0.6 + 2.6);
    ASSERT_EQ(failureTimes_.size(), 2u);
    EXPECT_NEAR(failureTimes_[1] - failureTimes_[0], 2.5, 2 * test::kFrame);
}

TEST_F(AdwaveInitTest, AWatchedVideoRewardsOnceAndClosingReloadsAtOnce) {
    AdwaveInit* ads = start();
    seconds(0.6);
    ads->ShowRewardedAd();
    seconds(3.1);
    EXPECT_EQ(rewardEvents_, 1);
    EXPECT_FALSE(ads->IsRewardedAdReady());
    // The next video was asked for on the close: it is there one load time later.
    seconds(0.55);
    EXPECT_TRUE(ads->IsRewardedAdReady());
    EXPECT_EQ(loadedEvents_, 2);
}

TEST_F(AdwaveInitTest, ASkippedVideoReloadsButNeverRewards) {
    SkippingPresenter skipping;
    hub_->localAds().setPresenter(skipping);
    AdwaveInit* ads = start();
    seconds(0.6);
    ads->ShowRewardedAd();
    seconds(0.6);
    EXPECT_EQ(rewardEvents_, 0);
    EXPECT_TRUE(ads->IsRewardedAdReady());
    // A skipped video is not a failed load, so the reload comes without a wait and the count stays
    // at 0.
    EXPECT_EQ(ads->retryAttempt_rewarded, 0);
}

TEST_F(AdwaveInitTest, WithRewardedVideosOffNothingIsEverReady) {
    AdwaveInit* ads = make<AdwaveInit>("AdManager");
    // Set before any frame runs, which is why this test does not use start(): its two frames would
    // already have begun a load.
    ads->IsRewardedAdEnable = false;
    int banners = 0;
    hub_->ads().banner.loaded.subscribe(
        [&](const std::string&, const services::AdInfo&) { ++banners; });
    hub_->ads().interstitial.loaded.subscribe(
        [&](const std::string&, const services::AdInfo&) { ++banners; });
    seconds(5);
    EXPECT_FALSE(ads->IsRewardedAdReady());
    EXPECT_EQ(banners, 0);
}

TEST_F(AdwaveInitTest, ADuplicateRemovesItselfAndStartsNothing) {
    AdwaveInit* first = start();
    AdwaveInit* second = make<AdwaveInit>("AdManager (copy)");
    // The handle turns empty when the component is destroyed, so it can be asked afterwards, which
    // the plain pointer cannot.
    engine::Handle<AdwaveInit> copy(second);
    seconds(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AdwaveInit::instance.get(), first);
    // One subscriber each, the first component's: the copy did not attach itself to the service
    // before it went.
    EXPECT_EQ(hub_->ads().rewarded.loaded.subscriberCount(), 1u);
    EXPECT_EQ(hub_->ads().initialized.subscriberCount(), 1u);
    EXPECT_EQ(loadedEvents_, 1);
}

}  // namespace
}  // namespace game
