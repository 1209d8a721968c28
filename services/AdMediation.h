#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace services {

// What the mediation service says about one ad unit.
struct AdInfo {
    std::string unitId;
    std::string network;  // which network filled it
    double revenue = 0;
};

struct AdError {
    int code = 0;
    std::string message;
};

// The callbacks of one ad kind. The service raises them on the game's main thread.
struct RewardedCallbacks {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> displayed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
    engine::Event<const std::string&, const AdInfo&> hidden;
    engine::Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    engine::Event<const std::string&, const AdInfo&> rewardReceived;
};

struct InterstitialCallbacks {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> displayed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> hidden;
    engine::Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
};

struct BannerCallbacks {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
};

enum class BannerPosition { TopCenter, BottomCenter };

// An ad mediation service: one account, adverts loaded and shown by ad unit identifier.
// Every answer arrives later through the callbacks, never inside the call that asked.
class AdMediation {
  public:
    virtual ~AdMediation() = default;

    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    engine::Event<> initialized;

    virtual void loadRewardedAd(const std::string& unitId) = 0;
    virtual bool isRewardedAdReady(const std::string& unitId) const = 0;
    virtual void showRewardedAd(const std::string& unitId) = 0;

    virtual void loadInterstitial(const std::string& unitId) = 0;
    virtual bool isInterstitialReady(const std::string& unitId) const = 0;
    virtual void showInterstitial(const std::string& unitId) = 0;

    // A banner is created once and loads by itself; creating it again starts a new load.
    virtual void createBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& unitId, engine::Color color) = 0;
    virtual void showBanner(const std::string& unitId) = 0;
    virtual void hideBanner(const std::string& unitId) = 0;

    virtual void showMediationDebugger() = 0;

    RewardedCallbacks rewarded;
    InterstitialCallbacks interstitial;
    BannerCallbacks banner;
};

}  // namespace services
