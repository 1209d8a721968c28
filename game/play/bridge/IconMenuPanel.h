#pragma once

#include "game/play/bridge/SelectionResponse.h"

namespace game {

// The icon menu: each IconResponseButton shows the icon that the field "Icon" of its choice's
// entry names. The dialogue interface uses it for a menu whose choices carry that field. It is
// a choice menu like any other (the player is choosing, the best-choice tool can mark a
// button), since the stories put icons on their choices.
class IconMenuPanel : public SelectionResponse {
    ENGINE_COMPONENT(IconMenuPanel)
  public:
    static constexpr const char* kIconField = "Icon";

    void SetResponseButton(dialogue::StandardResponseButton* button,
                           const dialogue::Response& response, engine::Node* target,
                           int buttonNumber) override;
};

}  // namespace game
