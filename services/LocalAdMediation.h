#pragma once

#include <map>
#include <string>

#include "engine/core/Random.h"
#include "services/AdMediation.h"
#include "services/AdPresenter.h"
#include "services/MainThread.h"
#include "services/ServiceSettings.h"

namespace services {

// The offline ad mediation service: house adverts. A load answers after the configured
// delay; the first `localFailFirst` loads fail, the rest find an advert with the configured
// fill rate. Shown adverts play through the presenter and report displayed, revenue paid
// (nothing, for a house advert), reward received (rewarded video watched to its end) and
// hidden, in that order, each in a later frame.
class LocalAdMediation : public AdMediation {
  public:
    LocalAdMediation(ServicePump& pump, const AdSettings& settings, AdPresenter& presenter);

    void setSdkKey(const std::string& key) override { sdkKey_ = key; }
    void initialize() override;
    bool isInitialized() const override { return initialized_; }

    void loadRewardedAd(const std::string& unitId) override;
    bool isRewardedAdReady(const std::string& unitId) const override;
    void showRewardedAd(const std::string& unitId) override;

    void loadInterstitial(const std::string& unitId) override;
    bool isInterstitialReady(const std::string& unitId) const override;
    void showInterstitial(const std::string& unitId) override;

    void createBanner(const std::string& unitId, BannerPosition position) override;
    void setBannerBackgroundColor(const std::string& unitId, engine::Color color) override;
    void showBanner(const std::string& unitId) override;
    void hideBanner(const std::string& unitId) override;

    void showMediationDebugger() override;

    // The next `count` loads fail whatever the fill rate (the developer panel's way to
    // watch the retries).
    void failNextLoads(int count) { failuresLeft_ = count; }

    // The front end's player replaces the presenter given at construction.
    void setPresenter(AdPresenter& presenter) { presenter_ = &presenter; }

  private:
    enum class State { Idle, Loading, Ready, Showing };
    enum class Kind { Rewarded, Interstitial, Banner };
    struct Unit {
        State state = State::Idle;
        BannerPosition position = BannerPosition::BottomCenter;
        engine::Color background{0, 0, 0, 1};
        bool wantShown = false;  // a banner asked to show before it had loaded
        int loads = 0;           // a newer load makes an older answer stale
    };
    using Key = std::pair<Kind, std::string>;

    Unit& unit(Kind kind, const std::string& unitId) { return units_[{kind, unitId}]; }
    const Unit* findUnit(Kind kind, const std::string& unitId) const;
    void startLoad(Kind kind, const std::string& unitId);
    void finishLoad(Kind kind, const std::string& unitId, int load);
    bool fills();
    void show(Kind kind, const std::string& unitId);
    AdPlayback playbackFor(Kind kind, const std::string& unitId);
    void applyBanner(const std::string& unitId);
    AdInfo info(const std::string& unitId) const { return AdInfo{unitId, "house", 0}; }

    ServicePump& pump_;
    AdSettings settings_;
    AdPresenter* presenter_;
    engine::Random random_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    int failuresLeft_;
    std::map<Key, Unit> units_;
    Lifeline lifeline_;
};

}  // namespace services
