#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace dialogue {

// The dialogue interface's alert: shows a text for a number of seconds (unscaled time), then
// hides its own node. A new alert replaces the one showing and starts its own time.
// Layout field: text.
class StandardAlertPanel : public engine::Component {
    ENGINE_COMPONENT(StandardAlertPanel)
  public:
    engine::Handle<engine::Text> text;

    void showAlert(const std::string& message, float seconds);
    void hideAlert();
    bool isShowing() const;

  protected:
    void onUpdate(const engine::FrameTime& time) override;

  private:
    double remaining_ = 0;
};

}  // namespace dialogue
