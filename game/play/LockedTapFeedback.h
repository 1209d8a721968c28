#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace game {

// Answers a tap on its node's button while the player cannot press it (a locked case or stage,
// a recap not there yet): a short refusal sound and a small sideways shake, so the tap is not
// met with silence.
class LockedTapFeedback : public engine::Component {
    ENGINE_COMPONENT(LockedTapFeedback)

  public:
    static constexpr float kShakePixels = 14;
    static constexpr float kShakeSeconds = 0.3f;

    void Refused();

  protected:
    void onStart() override;

  private:
    engine::Subscription refused_;
    engine::Tween shake_;
};

}  // namespace game
