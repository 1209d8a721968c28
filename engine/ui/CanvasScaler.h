#pragma once

#include "engine/core/Component.h"

namespace engine {

// How many picture pixels make one unit of the canvas it sits on. Pictures are drawn at
// kPicturePixelsPerUnit, so at the default reference a picture at its native size covers as
// many canvas units as it has pixels; code that sizes a picture itself scales by
// referencePixelsPerUnit / kPicturePixelsPerUnit.
class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)
  public:
    static constexpr float kPicturePixelsPerUnit = 100;

    float referencePixelsPerUnit = kPicturePixelsPerUnit;
};

}  // namespace engine
