/*
 * Drives the ad mediation service from start-up through loading, showing and reloading. onCreate
 * claims the single instance and copies the identifiers from the settings; onStart picks the unit
 * identifiers, subscribes to the service's initialized event and starts it. When that event comes,
 * each enabled kind of advert subscribes to its callbacks and asks for its first load. From then
 * on the callbacks keep things going: a failed load comes back through retryLater with a growing
 * wait, and a rewarded video or interstitial that was hidden or failed to display is loaded again
 * at once.
 */
#include "game/shell/AdwaveInit.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "services/Backoff.h"
#include "services/Secret.h"
#include "services/ServiceHub.h"

namespace game {

engine::SingleInstance<AdwaveInit> AdwaveInit::instance;

const engine::ComponentType& AdwaveInit::Type() {
    // The account key and unit identifiers are not among the described fields; onCreate fills them
    // from the service settings.
    static const engine::ComponentType type =
        engine::describe<AdwaveInit>("AdwaveInit")
            .field("Text_ADStatus", &AdwaveInit::Text_ADStatus)
            .field("Text_IADStatus", &AdwaveInit::Text_IADStatus)
            .field("Text_RADStatus", &AdwaveInit::Text_RADStatus)
            .field("Text_BannerStatus", &AdwaveInit::Text_BannerStatus)
            .field("IsBannerAdEnable", &AdwaveInit::IsBannerAdEnable)
            .field("IsInterAdEnable", &AdwaveInit::IsInterAdEnable)
            .field("IsRewardedAdEnable", &AdwaveInit::IsRewardedAdEnable)
            .op("ShowRewardedAd", &AdwaveInit::ShowRewardedAd)
            .op("ShowBanner", &AdwaveInit::ShowBanner)
            .op("HideBanner", &AdwaveInit::HideBanner)
            .op("ShowInterAd", &AdwaveInit::ShowInterAd)
            .op("ShowMediationDebugger", &AdwaveInit::ShowMediationDebugger)
            .op("LoadRewardedAd", &AdwaveInit::LoadRewardedAd)
            .op("LoadInterstitial", &AdwaveInit::LoadInterstitial);
    return type;
}
ENGINE_REGISTER_COMPONENT(AdwaveInit);

double AdwaveInit::RetryDelay(int n) {
    // The 6 caps the growth: counter 1 gives 2 s, 3 gives 8 s, and 6 or more gives 64 s.
    return services::backoffSeconds(n, 6);
}

services::AdMediation* AdwaveInit::ads() const {
    // The hub is asked for at each call and can be absent, so callers that may run without it must
    // test for null.
    services::ServiceHub* hub = services::ServiceHub::current();
    return hub ? &hub->ads() : nullptr;
}

void AdwaveInit::status(const engine::Handle<engine::Text>& label, const std::string& text) {
    // A label that is not set is skipped, so callers report their status without testing first.
    if (label)
        label->setText(text);
}

void AdwaveInit::onCreate() {
    if (!instance.claim(*this))
        return;
    // Keeps the object across screen changes, so the loaded adverts' callbacks and pending retries
    // still have their owner. A copy that lost the claim has returned before this.
    world()->makePersistent(node());
    if (services::ServiceHub* hub = services::ServiceHub::current()) {
        const services::AdSettings& s = hub->settings().ads;
        SdkKey = s.sdkKey;
        iOSBannerID = s.iosBannerId;
        iOSInterID = s.iosInterId;
        iOSRewardedID = s.iosRewardedId;
        AndroidBannerID = s.androidBannerId;
        AndroidInterID = s.androidInterId;
        AndroidRewardedID = s.androidRewardedId;
    }
}

void AdwaveInit::onStart() {
    // A duplicate waits for its destruction and starts nothing.
    if (!instance.is(this))
        return;
    // Later calls to the service use these three members, so they must be filled before initialize
    // can lead to a load. They rely on onCreate having copied the settings.
    _bannerUnitID = AndroidBannerID;
    _interUnitID = AndroidInterID;
    _rewardedUnitID = AndroidRewardedID;
    services::AdMediation* mediation = ads();
    if (!mediation) {
        engine::Log::warning("沒有廣告服務,廣告不會載入");
        return;
    }
    // Subscribed before initialize, so a service that finishes at once is still heard. The key
    // likewise has to be set before the start.
    subscriptions_.emplace_back(mediation->initialized, [this] { initializationComplete(); });
    mediation->setSdkKey(SdkKey);
    mediation->initialize();
}

void AdwaveInit::initializationComplete() {
    status(Text_ADStatus, "SDK初始化成功");
    // The flags are read once, when the service is ready; switching one on later does not prepare
    // that kind of advert.
    if (IsRewardedAdEnable)
        prepareRewarded();
    if (IsBannerAdEnable)
        prepareBanner();
    if (IsInterAdEnable)
        prepareInterstitial();
}

void AdwaveInit::prepareRewarded() {
    using Info = const services::AdInfo&;
    using Error = const services::AdError&;
    // ads() is used unchecked here because this runs from the service's own initialized event. The
    // subscriptions come before the first load at the end, so its result cannot be missed.
    services::RewardedCallbacks& r = ads()->rewarded;
    subscriptions_.emplace_back(r.loaded, [this](const std::string&, Info) {
        // A success resets the wait: after failures that waited 2, 4 and 8 s, the next failure
        // counts as 1 and waits 2 s again.
        retryAttempt_rewarded = 0;
        // The unit identifier is a secret of the build: only its end is logged.
        engine::Log::info("獎勵廣告載入成功 " + services::maskSecret(_rewardedUnitID));
        status(Text_RADStatus, "獎勵廣告載入成功");
        OnRewardedVideoLoaded();
    });
    subscriptions_.emplace_back(r.loadFailed, [this](const std::string&, Error) {
        // Raised before the wait is worked out, so the first failure passes 1, not 0, to
        // RetryDelay.
        ++retryAttempt_rewarded;
        status(Text_RADStatus, "獎勵廣告載入失敗");
        retryLater(retryAttempt_rewarded, &AdwaveInit::LoadRewardedAd);
    });
    // A display failure asks for a new video without a wait and leaves the counter alone. If that
    // load fails too, the loadFailed callback takes over with its delays.
    subscriptions_.emplace_back(r.displayFailed, [this](const std::string&, Error, Info) {
        LoadRewardedAd();
        status(Text_RADStatus, "獎勵廣告展示失敗");
    });
    subscriptions_.emplace_back(r.hidden, [this](const std::string&, Info) { LoadRewardedAd(); });
    // The reward is announced from this callback, not from hidden, so a video closed without
    // earning it raises no reward event.
    subscriptions_.emplace_back(r.rewardReceived, [this](const std::string&, Info) {
        status(Text_RADStatus, "獎勵廣告展示完畢,可獲得獎勵");
        OnRewardedVideoReceivedReward();
    });
    subscriptions_.emplace_back(r.revenuePaid, [this](const std::string&, Info) {
        status(Text_RADStatus, "RewardedAdRevenuePaid");
    });
    LoadRewardedAd();
}

void AdwaveInit::prepareBanner() {
    services::BannerCallbacks& b = ads()->banner;
    subscriptions_.emplace_back(b.loaded, [this](const std::string&, const services::AdInfo&) {
        retryAttempt_banner = 0;
        engine::Log::info("橫幅廣告載入成功");
        status(Text_BannerStatus, "橫幅廣告載入成功");
    });
    subscriptions_.emplace_back(b.loadFailed, [this](const std::string&, const services::AdError&) {
        // The banner has its own counter, so its failures do not lengthen the waits of the other
        // kinds.
        ++retryAttempt_banner;
        status(Text_BannerStatus, "橫幅廣告載入失敗");
        // The service has no separate banner load: the banner is made again after the wait.
        retryLater(retryAttempt_banner, &AdwaveInit::createBanner);
    });
    createBanner();
}

void AdwaveInit::createBanner() {
    ads()->createBanner(_bannerUnitID, services::BannerPosition::BottomCenter);
    // The colour is set by unit identifier after the banner is made, and again each time a retry
    // makes it anew. It is opaque black.
    ads()->setBannerBackgroundColor(_bannerUnitID, engine::Color{0, 0, 0, 1});
}

void AdwaveInit::prepareInterstitial() {
    using Info = const services::AdInfo&;
    using Error = const services::AdError&;
    // Same cycle as the rewarded video with its own counter, but no game event is raised: the
    // outcome goes to the log and the label.
    services::InterstitialCallbacks& i = ads()->interstitial;
    subscriptions_.emplace_back(i.loaded, [this](const std::string&, Info) {
        retryAttempt_inter = 0;
        engine::Log::info("插頁廣告載入成功 " + services::maskSecret(_interUnitID));
        status(Text_IADStatus, "插頁廣告載入成功");
    });
    subscriptions_.emplace_back(i.loadFailed, [this](const std::string&, Error) {
        ++retryAttempt_inter;
        engine::Log::info("插頁廣告載入失敗 " + services::maskSecret(_interUnitID));
        status(Text_IADStatus, "插頁廣告載入失敗");
        retryLater(retryAttempt_inter, &AdwaveInit::LoadInterstitial);
    });
    subscriptions_.emplace_back(i.displayed, [this](const std::string&, Info) {
        engine::Log::info("插頁廣告播放完畢 " + services::maskSecret(_interUnitID));
        status(Text_IADStatus, "插頁廣告播放完畢");
    });
    subscriptions_.emplace_back(i.displayFailed,
                                [this](const std::string&, Error, Info) { LoadInterstitial(); });
    // A shown interstitial is used up, so the next one is requested as soon as it closes.
    subscriptions_.emplace_back(i.hidden, [this](const std::string&, Info) { LoadInterstitial(); });
    LoadInterstitial();
}

// Retries run on the services' timer, on unscaled time, like the service's own clock.
void AdwaveInit::retryLater(int failures, void (AdwaveInit::*load)()) {
    // Without a hub there is no timer: the retry is dropped, and nothing here schedules another.
    services::ServiceHub* hub = services::ServiceHub::current();
    if (!hub)
        return;
    // The wait can last 64 s, so the callback keeps a handle and does nothing if the component has
    // gone by then. The member pointer lets one function serve all three kinds.
    hub->pump().after(RetryDelay(failures), [self = engine::Handle<AdwaveInit>(this), load] {
        if (self)
            (self.get()->*load)();
    });
}

bool AdwaveInit::IsRewardedAdReady() const {
    const services::AdMediation* mediation = ads();
    return mediation && mediation->isRewardedAdReady(_rewardedUnitID);
}

void AdwaveInit::ShowRewardedAd() {
    // A video that is not ready is passed over silently. No load is requested here, since the
    // callbacks already see to that.
    if (IsRewardedAdReady())
        ads()->showRewardedAd(_rewardedUnitID);
}

void AdwaveInit::OnRewardedVideoLoaded() {
    if (RewardedVideoLoaded.hasSubscribers())
        RewardedVideoLoaded.raise();
}

void AdwaveInit::OnRewardedVideoReceivedReward() {
    if (RewardedVideoReceivedReward.hasSubscribers())
        RewardedVideoReceivedReward.raise();
}

void AdwaveInit::ShowBanner() {
    if (services::AdMediation* mediation = ads())
        mediation->showBanner(_bannerUnitID);
    status(Text_BannerStatus, "橫幅廣告展示成功");
}

void AdwaveInit::HideBanner() {
    if (services::AdMediation* mediation = ads())
        mediation->hideBanner(_bannerUnitID);
    status(Text_BannerStatus, "橫幅廣告隱藏成功");
}

void AdwaveInit::ShowInterAd() {
    services::AdMediation* mediation = ads();
    // Readiness is tested first, so a request made while an interstitial is still loading is
    // dropped, not queued.
    if (mediation && mediation->isInterstitialReady(_interUnitID))
        mediation->showInterstitial(_interUnitID);
}

void AdwaveInit::ShowMediationDebugger() {
    if (services::AdMediation* mediation = ads())
        mediation->showMediationDebugger();
}

void AdwaveInit::LoadRewardedAd() {
    // Only sends the request; the outcome arrives through the loaded or loadFailed callback set up
    // in prepareRewarded.
    if (services::AdMediation* mediation = ads())
        mediation->loadRewardedAd(_rewardedUnitID);
}

void AdwaveInit::LoadInterstitial() {
    if (services::AdMediation* mediation = ads())
        mediation->loadInterstitial(_interUnitID);
}

}  // namespace game
