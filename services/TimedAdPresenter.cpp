/*
 * Plays adverts as bare timers: present raises a flag, posts the start and books the end, and each
 * callback runs later through the pump.
 */
#include "services/TimedAdPresenter.h"

namespace services {

void TimedAdPresenter::present(AdFormat, const std::string&, AdPlayback playback) {
    if (playing_) {
        pump_.post([playback] { playback.failed("另一則廣告正在播放"); });
        return;
    }
    playing_ = true;
    pump_.post([playback] { playback.started(); });
    pump_.after(seconds_, lifeline_.wrap([this, playback] {
        // Cleared before the callbacks run, so either of them may present the next advert at once.
        playing_ = false;
        playback.completed();
        playback.closed();
    }));
}

void TimedAdPresenter::showBanner(BannerPosition, engine::Color) {
    bannerShown_ = true;
}

}  // namespace services
