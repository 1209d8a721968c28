/*
 * Plays house adverts with the delays, failures and events of an advert service. A load takes a
 * unit from idle to loading, a delayed answer makes it ready or idle again, and a show keeps it
 * busy until the presenter reports that it closed or failed. All kinds share one table keyed by
 * kind and unit id, but a banner is never in the showing state: a wish to be seen is stored beside
 * its load state. Loads fail until initialize() has been answered through the pump.
 */
#include "services/LocalAdMediation.h"

#include "engine/core/Log.h"
#include "services/Secret.h"

namespace services {
namespace {

// Codes carried in AdError: the first two go to loadFailed handlers, the last to displayFailed
// handlers.
constexpr int kNoFill = 204;
constexpr int kNotInitialized = -1;
constexpr int kNotReady = -2;

}  // namespace

// The random source starts from the configured seed, so the same loads in the same order fill the
// same way on each run.
LocalAdMediation::LocalAdMediation(ServicePump& pump, const AdSettings& settings,
                                   AdPresenter& presenter)
    : pump_(pump),
      settings_(settings),
      presenter_(&presenter),
      random_(settings.localSeed),
      failuresLeft_(settings.localFailFirst) {}

void LocalAdMediation::initialize() {
    // A second call, whether the first is still pending or already answered, does nothing, so the
    // initialized event is raised once.
    if (initialized_ || initializing_)
        return;
    initializing_ = true;
    if (sdkKey_.empty())
        engine::Log::info("廣告服務沒有帳戶金鑰,只播放本機廣告");
    pump_.post(lifeline_.wrap([this] {
        // The flags change before the event, so a handler can start loading from inside it.
        initialized_ = true;
        initializing_ = false;
        initialized.raise();
    }));
}

// Looks up without creating: asking whether an unknown unit is ready adds nothing to the table,
// unlike unit(), which makes an idle entry on first use.
const LocalAdMediation::Unit* LocalAdMediation::findUnit(Kind kind,
                                                         const std::string& unitId) const {
    auto it = units_.find({kind, unitId});
    return it == units_.end() ? nullptr : &it->second;
}

void LocalAdMediation::loadRewardedAd(const std::string& unitId) {
    startLoad(Kind::Rewarded, unitId);
}

bool LocalAdMediation::isRewardedAdReady(const std::string& unitId) const {
    const Unit* u = findUnit(Kind::Rewarded, unitId);
    return u && u->state == State::Ready;
}

void LocalAdMediation::showRewardedAd(const std::string& unitId) {
    show(Kind::Rewarded, unitId);
}

void LocalAdMediation::loadInterstitial(const std::string& unitId) {
    startLoad(Kind::Interstitial, unitId);
}

bool LocalAdMediation::isInterstitialReady(const std::string& unitId) const {
    const Unit* u = findUnit(Kind::Interstitial, unitId);
    return u && u->state == State::Ready;
}

void LocalAdMediation::showInterstitial(const std::string& unitId) {
    show(Kind::Interstitial, unitId);
}

void LocalAdMediation::startLoad(Kind kind, const std::string& unitId) {
    if (!initialized_) {
        // The failure is posted, so the caller never gets its event inside its own load call. No
        // unit is made and none of the forced failures is used up.
        pump_.post(lifeline_.wrap([this, kind, unitId] {
            const AdError error{kNotInitialized, "廣告服務尚未初始化"};
            if (kind == Kind::Rewarded)
                rewarded.loadFailed.raise(unitId, error);
            else if (kind == Kind::Interstitial)
                interstitial.loadFailed.raise(unitId, error);
            else
                banner.loadFailed.raise(unitId, error);
        }));
        return;
    }
    Unit& u = unit(kind, unitId);
    // Like the real service, a unit that is loading or holds an advert ignores a new load.
    if (u.state != State::Idle && kind != Kind::Banner)
        return;
    // A banner can get here while loading or ready, because createBanner() always starts a fresh
    // load.
    u.state = State::Loading;
    // Each load carries its own number. Two createBanner() calls within the delay give loads 1 and
    // 2; the answer to 1 finds the count at 2 and stops, so one event is raised.
    const int load = ++u.loads;
    pump_.after(settings_.localLoadDelay,
                lifeline_.wrap([this, kind, unitId, load] { finishLoad(kind, unitId, load); }));
}

// Forced failures come first and draw no random number, nor does a rate of 1.0 or more. With two
// forced failures and a rate of 1.0, the answers are no, no, yes.
bool LocalAdMediation::fills() {
    if (failuresLeft_ > 0) {
        --failuresLeft_;
        return false;
    }
    return settings_.localFillRate >= 1.0 || random_.value() < settings_.localFillRate;
}

void LocalAdMediation::finishLoad(Kind kind, const std::string& unitId, int load) {
    Unit& u = unit(kind, unitId);
    if (u.loads != load || u.state != State::Loading)
        return;
    // Asked only after the stale check, so an outdated answer does not use up a forced failure or
    // a random draw.
    const bool filled = fills();
    // The state is settled before the event, so a loaded handler can show the advert and a
    // loadFailed handler can load again at once.
    u.state = filled ? State::Ready : State::Idle;
    const AdError noFill{kNoFill, "沒有可用的廣告"};
    switch (kind) {
        case Kind::Rewarded:
            filled ? rewarded.loaded.raise(unitId, info(unitId))
                   : rewarded.loadFailed.raise(unitId, noFill);
            break;
        case Kind::Interstitial:
            filled ? interstitial.loaded.raise(unitId, info(unitId))
                   : interstitial.loadFailed.raise(unitId, noFill);
            break;
        case Kind::Banner:
            filled ? banner.loaded.raise(unitId, info(unitId))
                   : banner.loadFailed.raise(unitId, noFill);
            // Comes after the event, so a showBanner() or hideBanner() call made in the handler
            // already counts.
            if (filled)
                applyBanner(unitId);
            break;
    }
}

// Only the rewarded and interstitial calls lead here, which is why two formats are enough. A unit
// that is not ready is logged and raises no event.
void LocalAdMediation::show(Kind kind, const std::string& unitId) {
    Unit& u = unit(kind, unitId);
    if (u.state != State::Ready) {
        engine::Log::debug("廣告尚未就緒,不播放");
        return;
    }
    // Set before the presenter is called, so a second show of the same unit is turned away while
    // the first one plays.
    u.state = State::Showing;
    const AdFormat format = kind == Kind::Rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    presenter_->present(format, settings_.localVideo, playbackFor(kind, unitId));
}

// Every report reaches the game in a later frame, never inside the presenter's call.
AdPlayback LocalAdMediation::playbackFor(Kind kind, const std::string& unitId) {
    // The callbacks run after this method has returned, so they hold copies of the advert info,
    // the unit id and the later helper.
    const AdInfo ad = info(unitId);
    const bool isRewarded = kind == Kind::Rewarded;
    auto later = [this](std::function<void()> report) {
        pump_.post(lifeline_.wrap(std::move(report)));
    };
    AdPlayback playback;
    playback.started = [=, this] {
        later([=, this] {
            if (isRewarded) {
                rewarded.displayed.raise(unitId, ad);
                rewarded.revenuePaid.raise(unitId, ad);
            } else {
                interstitial.displayed.raise(unitId, ad);
            }
        });
    };
    playback.clicked = [=, this] {
        later([=, this] {
            isRewarded ? rewarded.clicked.raise(unitId, ad)
                       : interstitial.clicked.raise(unitId, ad);
        });
    };
    // An interstitial has no reward, so its completion is dropped.
    playback.completed = [=, this] {
        if (isRewarded)
            later([=, this] { rewarded.rewardReceived.raise(unitId, ad); });
    };
    playback.closed = [=, this] {
        later([=, this] {
            // Idle before the hidden event, so the handler can load the next advert straight away;
            // startLoad() would ignore a unit still marked as showing.
            unit(kind, unitId).state = State::Idle;
            isRewarded ? rewarded.hidden.raise(unitId, ad) : interstitial.hidden.raise(unitId, ad);
        });
    };
    playback.failed = [=, this](const std::string& reason) {
        later([=, this] {
            // A failed show also spends the advert: the unit goes back to idle and needs a new
            // load.
            unit(kind, unitId).state = State::Idle;
            const AdError error{kNotReady, reason};
            isRewarded ? rewarded.displayFailed.raise(unitId, error, ad)
                       : interstitial.displayFailed.raise(unitId, error, ad);
        });
    };
    return playback;
}

// The position is stored first because applyBanner() reads it when the load is answered.
void LocalAdMediation::createBanner(const std::string& unitId, BannerPosition position) {
    unit(Kind::Banner, unitId).position = position;
    startLoad(Kind::Banner, unitId);
}

void LocalAdMediation::setBannerBackgroundColor(const std::string& unitId, engine::Color color) {
    unit(Kind::Banner, unitId).background = color;
    applyBanner(unitId);
}

void LocalAdMediation::showBanner(const std::string& unitId) {
    unit(Kind::Banner, unitId).wantShown = true;
    applyBanner(unitId);
}

void LocalAdMediation::hideBanner(const std::string& unitId) {
    unit(Kind::Banner, unitId).wantShown = false;
    applyBanner(unitId);
}

// Called after each change of colour, wish or successful load, and decides from the stored state.
// A banner asked for while loading stays hidden here, and the call from finishLoad() then shows
// it.
void LocalAdMediation::applyBanner(const std::string& unitId) {
    const Unit& u = unit(Kind::Banner, unitId);
    if (u.state == State::Ready && u.wantShown)
        presenter_->showBanner(u.position, u.background);
    else
        presenter_->hideBanner();
}

void LocalAdMediation::showMediationDebugger() {
    // Indexed by the numeric values of Kind and State, so the texts must keep the order of those
    // enums.
    static constexpr const char* kKinds[] = {"獎勵廣告", "插頁廣告", "橫幅廣告"};
    static constexpr const char* kStates[] = {"閒置", "載入中", "已載入", "播放中"};
    engine::Log::info(std::string("廣告測試畫面: 本機廣告, 帳戶金鑰 ") + maskSecret(sdkKey_) +
                      (initialized_ ? ", 已初始化" : ", 未初始化"));
    for (const auto& [key, u] : units_) {
        engine::Log::info(std::string("  ") + kKinds[static_cast<int>(key.first)] + " " +
                          maskSecret(key.second) + ": " + kStates[static_cast<int>(u.state)]);
    }
}

}  // namespace services
