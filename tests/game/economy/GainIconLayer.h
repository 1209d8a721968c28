#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "game/economy/GainIconHost.h"

namespace game::test {

// Stands in for the stage-completion panel, which hosts flying tickets and coins alike.
class GainIconLayer : public engine::Component, public GainIconHost {
    ENGINE_COMPONENT(GainIconLayer)

  public:
    engine::Node* gainIconParent(GainKind) const override { return node(); }
};

inline const engine::ComponentType& GainIconLayer::Type() {
    static const engine::ComponentType type = engine::describe<GainIconLayer>("GainIconLayer");
    return type;
}

}  // namespace game::test
