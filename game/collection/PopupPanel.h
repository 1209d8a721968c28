#pragma once

#include "engine/core/Component.h"

namespace game {

// A popup of the collection screen that its own buttons close: they call Hide in the layout,
// beside the collection's cleanCloseOBJ, which only forgets the popup for the back key.
class PopupPanel : public engine::Component {
    ENGINE_COMPONENT(PopupPanel)

  public:
    void Hide();
};

}  // namespace game
