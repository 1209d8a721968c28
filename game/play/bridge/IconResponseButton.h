#pragma once

#include "engine/core/Handle.h"
#include "game/play/bridge/MyResponseButton.h"

namespace engine {
class Image;
}

namespace game {

// A button of the icon menu: one of three icons says whether the choice is a regular, a side
// or a final one. It carries the hint marker of every choice button too, so the best-choice
// tool works on an icon menu as on a plain one.
class IconResponseButton : public MyResponseButton {
    ENGINE_COMPONENT(IconResponseButton)
  public:
    engine::Handle<engine::Image> regular;
    engine::Handle<engine::Image> side;
    engine::Handle<engine::Image> final;

    // Enables the icon named by the value ("Regular", "Side", "Final", exactly so written)
    // and disables the other two; any other value disables all three.
    void showIcon(const std::string& iconName);
};

}  // namespace game
