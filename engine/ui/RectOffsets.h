#pragma once

#include "engine/core/Math.h"

namespace engine {

class Node;

// The corners of a node's rectangle measured from its anchors: offsetMin is the lower-left
// corner's offset from the lower-left anchor, offsetMax the upper-right's from the upper-right
// anchor. Setting one moves that corner only; the opposite corner stays where it is.
Vec2 offsetMin(const Node& node);
void setOffsetMin(Node& node, Vec2 offset);
Vec2 offsetMax(const Node& node);
void setOffsetMax(Node& node, Vec2 offset);

}  // namespace engine
