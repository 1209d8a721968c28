#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Text;
}
namespace services {
class AdMediation;
}

namespace game {

// The game's one advert manager. It starts the ad mediation service, keeps one rewarded
// video (and, when their flags are on, one banner and one interstitial) loaded, retries
// failed loads after 2, 4, 8, 16, 32, 64 s and then every 64 s, and turns the rewarded
// callbacks into RewardedVideoLoaded and RewardedVideoReceivedReward. The account key and the
// unit identifiers come from the service settings, never from the layout or the code.
class AdwaveInit : public engine::Component {
    ENGINE_COMPONENT(AdwaveInit)

  public:
    static engine::SingleInstance<AdwaveInit> instance;

    engine::Handle<engine::Text> Text_ADStatus;
    engine::Handle<engine::Text> Text_IADStatus;
    engine::Handle<engine::Text> Text_RADStatus;
    engine::Handle<engine::Text> Text_BannerStatus;
    bool IsBannerAdEnable = false;
    bool IsInterAdEnable = false;
    bool IsRewardedAdEnable = true;

    std::string SdkKey;
    std::string iOSBannerID, iOSInterID, iOSRewardedID;
    std::string AndroidBannerID, AndroidInterID, AndroidRewardedID;
    std::string _bannerUnitID, _interUnitID, _rewardedUnitID;

    int retryAttempt_rewarded = 0;
    int retryAttempt_banner = 0;
    int retryAttempt_inter = 0;

    engine::Event<> RewardedVideoLoaded;
    engine::Event<> RewardedVideoReceivedReward;

    bool IsRewardedAdReady() const;
    void ShowRewardedAd();
    void OnRewardedVideoLoaded();
    void OnRewardedVideoReceivedReward();
    void ShowBanner();
    void HideBanner();
    void ShowInterAd();
    void ShowMediationDebugger();
    void LoadRewardedAd();
    void LoadInterstitial();

    // Seconds before the next load after the failure counter of a kind was raised to n.
    static double RetryDelay(int n);

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    void initializationComplete();
    void prepareRewarded();
    void prepareBanner();
    void prepareInterstitial();
    void createBanner();
    void retryLater(int failures, void (AdwaveInit::*load)());
    static void status(const engine::Handle<engine::Text>& label, const std::string& text);
    services::AdMediation* ads() const;

    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
