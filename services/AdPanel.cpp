/*
 * Plays one advert clip and reports its course through the AdPlayback callbacks. show starts the
 * clip and subscribes to its end, onUpdate keeps the countdown and close button current, and Close
 * ends it all. What the button, the back key and the text do follows from showing_, ended_ and the
 * clip's time.
 */
#include "services/AdPanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace services {

const engine::ComponentType& AdPanel::Type() {
    static const engine::ComponentType type =
        engine::describe<AdPanel>("AdPanel").op("Close", &AdPanel::Close);
    return type;
}
ENGINE_REGISTER_COMPONENT(AdPanel);

bool AdPanel::show(AdFormat format, const std::string& clip, AdPlayback playback) {
    if (!video)
        return false;
    node()->setActive(true);
    video->setClip(clip);
    video->play();
    // Whether the clip plays is read from the player after starting it; on failure the node is
    // hidden again before any callback is stored.
    if (!video->isPlaying()) {
        node()->setActive(false);
        return false;
    }
    format_ = format;
    playback_ = std::move(playback);
    showing_ = true;
    ended_ = false;
    finished_ = engine::Subscription(video->finished, [this] { clipEnded(); });
    refresh();
    playback_.started();
    return true;
}

bool AdPanel::canClose() const {
    // A clip of 1.5 seconds never reaches the 2-second mark, so its end has to allow closing too.
    return showing_ && (ended_ || (video && video->time() >= kCloseAfterSeconds));
}

void AdPanel::clipEnded() {
    ended_ = true;
    // Played to its end: a rewarded advert has earned its reward before the player closes it.
    playback_.completed();
    refresh();
}

void AdPanel::Close() {
    if (!canClose())
        return;
    if (format_ == AdFormat::Rewarded && !ended_)
        engine::Log::info("獎勵廣告未看完就關閉,不發放獎勵");
    // showing_ drops first and closed() comes last, so the callback finds the panel already
    // hidden.
    showing_ = false;
    finished_.reset();
    if (video)
        video->stop();
    node()->setActive(false);
    playback_.closed();
}

void AdPanel::backPressed() {
    if (canClose())
        Close();
}

void AdPanel::onUpdate(const engine::FrameTime&) {
    if (showing_)
        refresh();
}

// The countdown and the close button follow the clip.
void AdPanel::refresh() {
    if (closeButton)
        closeButton->node()->setActive(canClose());
    if (!countdown || !video)
        return;
    // Rounded up: a 10-second clip at 3.2 seconds has 6.8 left and shows 7.
    const int left = static_cast<int>(std::ceil(video->length() - video->time()));
    if (format_ == AdFormat::Rewarded)
        countdown->setText(ended_ ? "已獲得獎勵"
                                  : "再看 " + std::to_string(left) + " 秒即可獲得獎勵");
    else
        countdown->setText(ended_ ? "" : "廣告 " + std::to_string(left) + " 秒");
}

}  // namespace services
