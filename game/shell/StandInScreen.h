#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/data/ScreenNames.h"

namespace game {

// A screen whose real content is still to come (the tool shop, the card collection, the
// stages): it names itself and leads back, by its back button or the back key, to the
// screen the player came from.
class StandInScreen : public engine::Component {
    ENGINE_COMPONENT(StandInScreen)

  public:
    std::string backTo = ScreenNames::kMainScene;

    void GoBack();

  protected:
    void onUpdate(const engine::FrameTime& time) override;
};

}  // namespace game
