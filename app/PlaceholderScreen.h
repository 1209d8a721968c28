#pragma once

#include "engine/core/World.h"

namespace app {

// The first screen, 000_MainScene, built in code while screens cannot yet be read from
// content: the main background and the game's title. Other screens do not exist here.
class PlaceholderScreen : public engine::ScreenSource {
  public:
    std::unique_ptr<engine::Node> build(engine::World& world, const std::string& name,
                                        std::string& error) override;
};

}  // namespace app
