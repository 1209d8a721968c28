#pragma once

namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {

enum class GainKind { Ticket, Coin };

// A component of the active screen that holds the icons flying into the ticket and coin
// counters: the stage-select screen holds won tickets, the stage-completion panel both kinds.
// The counters find it by this type, so they know nothing of the screens above them.
class GainIconHost {
  public:
    virtual ~GainIconHost() = default;
    // Where an icon of this kind flies on this screen; null when it has no place for it.
    virtual engine::Node* gainIconParent(GainKind kind) const = 0;
};

// The parent the first live host of the world offers for `kind`; null when none does.
engine::Node* findGainIconParent(const engine::World& world, GainKind kind);

}  // namespace game
