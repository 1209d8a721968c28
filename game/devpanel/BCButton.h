#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/BoundAction.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
}

namespace game {

// The hidden button that opens the developer panel: hold it for requiredHoldTime and
// onLongClick runs (the screen binds it to LoadBS). The fill image shows how far the hold
// has got; letting go early starts over.
class BCButton : public engine::Component, public engine::PointerPressHandler {
    ENGINE_COMPONENT(BCButton)

  public:
    bool pointerDown = false;
    float pointerDownTimer = 0;
    float requiredHoldTime = 2;
    std::vector<engine::BoundAction> onLongClick;
    engine::Handle<engine::Image> fillImage;

    void onPointerDown(const engine::PointerEventData&) override;
    void onPointerUp(const engine::PointerEventData&) override;
    void Reset();
    void LoadBS();

  protected:
    void onUpdate(const engine::FrameTime& time) override;

  private:
    void showFill(float share);
};

}  // namespace game
