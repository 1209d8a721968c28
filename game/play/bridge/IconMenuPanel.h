#pragma once

#include "dialogue/ui/StandardResponseMenuPanel.h"

namespace game {

// The icon menu: each IconResponseButton shows the icon that the field "Icon" of its choice's
// entry names. The dialogue interface uses it for a menu whose choices carry that field.
class IconMenuPanel : public dialogue::StandardResponseMenuPanel {
    ENGINE_COMPONENT(IconMenuPanel)
  public:
    static constexpr const char* kIconField = "Icon";

    void SetResponseButton(dialogue::StandardResponseButton* button,
                           const dialogue::Response& response, engine::Node* target,
                           int buttonNumber) override;
};

}  // namespace game
