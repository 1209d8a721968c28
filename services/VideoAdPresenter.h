#pragma once

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "services/AdPanel.h"
#include "services/AdPresenter.h"

namespace services {

// Puts the house adverts on screen: a full-screen panel above everything else that plays the
// advert's clip through the engine's video player (interstitials the same way, without the
// reward), and a strip across the bottom (or top) of the screen for the banner. Both are
// persistent nodes made on first use, so an advert outlives a screen change.
class VideoAdPresenter : public AdPresenter {
  public:
    // Above every screen's canvases, the popups' included.
    static constexpr int kPanelSortingOrder = 1000;
    static constexpr int kBannerSortingOrder = 900;
    static constexpr float kBannerHeight = 180;

    explicit VideoAdPresenter(engine::World& world) : world_(world) {}
    ~VideoAdPresenter() override;
    VideoAdPresenter(const VideoAdPresenter&) = delete;
    VideoAdPresenter& operator=(const VideoAdPresenter&) = delete;

    void present(AdFormat format, const std::string& clip, AdPlayback playback) override;
    void showBanner(BannerPosition position, engine::Color background) override;
    void hideBanner() override;

    // Null until first shown.
    AdPanel* panel() const { return panel_.get(); }
    engine::Node* banner() const { return banner_.get(); }

  private:
    AdPanel& ensurePanel();
    engine::Node& ensureBanner();

    engine::World& world_;
    engine::Handle<AdPanel> panel_;
    engine::Handle<engine::Node> banner_;
};

}  // namespace services
