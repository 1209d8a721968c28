#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace game {

// One option of a group whose chosen option fills its selection circle.
class DisableButton : public engine::Component {
    ENGINE_COMPONENT(DisableButton)

  public:
    engine::Handle<engine::Image> selectCircle;

    // answear: the name of the chosen option's element. This option fills its circle when it
    // is the chosen one and clears it otherwise.
    void ClickedChangeButtonSprite(const std::string& answear);
};

}  // namespace game
