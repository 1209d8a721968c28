#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "services/AdPresenter.h"

namespace engine {
class Button;
class Text;
class VideoPlayer;
}  // namespace engine

namespace services {

// The full-screen advert: its clip over a black backdrop that covers the game, a countdown and
// a close button that comes up once the advert has played kCloseAfterSeconds or its clip has
// ended. A rewarded advert earns its reward when the clip plays to its end; closing it sooner
// forfeits the reward. While it shows, the back key is the advert's: it closes the advert once
// the close button is up and never reaches the game below.
class AdPanel : public engine::Component {
    ENGINE_COMPONENT(AdPanel)

  public:
    static constexpr double kCloseAfterSeconds = 2;

    engine::Handle<engine::VideoPlayer> video;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> countdown;

    // Shows the advert and plays `clip`; false, with nothing shown, when the clip cannot play.
    bool show(AdFormat format, const std::string& clip, AdPlayback playback);
    bool showing() const { return showing_; }
    bool canClose() const;
    // The close button's action: hides the advert and reports it closed.
    void Close();
    // The back key while the advert shows.
    void backPressed();

  protected:
    void onUpdate(const engine::FrameTime& time) override;

  private:
    void clipEnded();
    void refresh();

    AdFormat format_ = AdFormat::Rewarded;
    AdPlayback playback_;
    bool showing_ = false;
    bool ended_ = false;
    engine::Subscription finished_;
};

}  // namespace services
