#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace services {

class AdPanel;

// Takes the back key away from the game while an advert shows, before any component of the
// frame looks at it, and hands it to the advert.
class AdBackKey : public engine::FrameSystem {
  public:
    explicit AdBackKey(engine::World& world) : world_(world) {}

    std::vector<engine::FramePhase> phases() const override { return {engine::FramePhase::Input}; }
    void runPhase(engine::FramePhase phase, const engine::FrameTime& time) override;

    void watch(AdPanel& panel);

  private:
    engine::World& world_;
    engine::Handle<AdPanel> panel_;
};

}  // namespace services
