#include "app/playthrough/PlayerSight.h"

#include "engine/ui/PointerSystem.h"
#include "engine/ui/Visibility.h"

namespace playthrough {

bool isOnTop(const engine::World& world, const engine::Node& node) {
    // Taps go through the pointer system, so a screen without one answers no tap at all.
    const auto* pointer = world.findSystem<engine::PointerSystem>();
    if (!pointer)
        return false;
    const engine::Node* hit = pointer->hitTest(engine::PointerSystem::centreOf(node));
    return hit && (hit == &node || hit->isDescendantOf(&node));
}

bool canPress(const engine::World& world, const engine::Node* node) {
    return node && engine::isVisible(*node) && engine::isInteractable(*node) &&
           isOnTop(world, *node);
}

bool canPressOver(const engine::World& world, const engine::Node* hitArea) {
    return hitArea && hitArea->parent() && engine::isVisible(*hitArea->parent()) &&
           engine::isInteractable(*hitArea) && isOnTop(world, *hitArea);
}

}  // namespace playthrough
