#pragma once

#include "dialogue/ui/StandardResponseMenuPanel.h"

namespace game {

// The choice menu: while it is up the player is choosing (GameTiming Select), its buttons'
// hint markers start hidden, and the in-stage controller remembers its buttons for the
// best-choice tool. Its button template is a MyResponseButton. When the menu goes, the player
// is no longer choosing: the moment is talking again, so the hint cannot be spent on nothing.
class SelectionResponse : public dialogue::StandardResponseMenuPanel {
    ENGINE_COMPONENT(SelectionResponse)
  public:
    void SetResponseButton(dialogue::StandardResponseButton* button,
                           const dialogue::Response& response, engine::Node* target,
                           int buttonNumber) override;

  protected:
    void onDisable() override;
};

}  // namespace game
