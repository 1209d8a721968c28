#pragma once

#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace playthrough {

// What a player can press: a widget that shows, lets the player through, and is what a finger
// on its centre lands on (nothing drawn over it catches the tap first).
bool canPress(const engine::World& world, const engine::Node* node);
// The same for a clear hit area laid over a panel: the panel is what shows, the hit area is
// what is pressed.
bool canPressOver(const engine::World& world, const engine::Node* hitArea);
// Whether a finger on the node's centre reaches the node or something inside it.
bool isOnTop(const engine::World& world, const engine::Node& node);

}  // namespace playthrough
