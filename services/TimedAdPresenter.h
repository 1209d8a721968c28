#pragma once

#include "services/AdPresenter.h"
#include "services/MainThread.h"

namespace services {

// The headless stand-in for the video player: an advert "plays" for a fixed number of
// unscaled seconds and closes by itself, watched to the end; the banner is a visibility flag.
class TimedAdPresenter : public AdPresenter {
  public:
    TimedAdPresenter(ServicePump& pump, double playSeconds) : pump_(pump), seconds_(playSeconds) {}

    void present(AdFormat format, const std::string& clip, AdPlayback playback) override;
    void showBanner(BannerPosition position, engine::Color background) override;
    void hideBanner() override { bannerShown_ = false; }

    bool playing() const { return playing_; }
    bool bannerShown() const { return bannerShown_; }

  private:
    ServicePump& pump_;
    double seconds_;
    bool playing_ = false;
    bool bannerShown_ = false;
    Lifeline lifeline_;
};

}  // namespace services
