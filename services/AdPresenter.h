#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "services/AdMediation.h"

namespace services {

enum class AdFormat { Rewarded, Interstitial };

// What a shown advert reports, in this order: started, then any clicks, then completed if it
// played to its end, then closed. A failure to show reports failed and nothing else.
struct AdPlayback {
    std::function<void()> started;
    std::function<void()> clicked;
    std::function<void()> completed;
    std::function<void()> closed;
    std::function<void(const std::string& reason)> failed;
};

// Puts the local backend's house adverts on screen: the front end's full-screen video
// player and bottom strip, or, headless, a timed stand-in.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    virtual void present(AdFormat format, const std::string& clip, AdPlayback playback) = 0;
    virtual void showBanner(BannerPosition position, engine::Color background) = 0;
    virtual void hideBanner() = 0;
};

}  // namespace services
