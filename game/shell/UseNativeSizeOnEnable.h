#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace game {

// Gives the element's image its picture's own size each time the element is shown, at the
// end of that frame, once whatever showed it has also set the picture.
class UseNativeSizeOnEnable : public engine::Component {
    ENGINE_COMPONENT(UseNativeSizeOnEnable)

  public:
    engine::Sequence SetNativeSize();

  protected:
    void onEnable() override;
};

}  // namespace game
