#pragma once

#include <string>

#include "engine/core/World.h"

namespace app {

// The live node tree, one node a line in document order: its path, "active" or "inactive",
// and its components' type names, separated by tabs.
std::string describeTree(const engine::World& world);

}  // namespace app
