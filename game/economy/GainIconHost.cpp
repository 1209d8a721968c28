/*
 * Asks the world's hosts in turn for an icon parent, passing over those that return null.
 */
#include "game/economy/GainIconHost.h"

#include "engine/core/World.h"

namespace game {

engine::Node* findGainIconParent(const engine::World& world, GainKind kind) {
    for (const GainIconHost* host : world.findComponents<GainIconHost>()) {
        if (engine::Node* parent = host->gainIconParent(kind))
            return parent;
    }
    return nullptr;
}

}  // namespace game
