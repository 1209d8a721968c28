#pragma once

#include <string>

namespace engine {

class Node;

// What a player can see of a node. A node is seen when it is active in the hierarchy, it
// draws something (a node whose pictures and texts are all switched off, with nothing active
// under it, draws nothing), its effective alpha (the canvas groups above it multiplied
// together, times its own image's or text's colour alpha) is above kSeenAlpha, its transform
// does not flatten it to nothing, and its rectangle reaches onto the canvas. What is drawn over
// it is coverOver's to say.
enum class Sight { Seen, Inactive, SwitchedOff, Transparent, Flattened, OffCanvas };

inline constexpr float kSeenAlpha = 0.01f;

Sight sightOf(const Node& node);
inline bool isVisible(const Node& node) {
    return sightOf(node) == Sight::Seen;
}
// The alpha the node is drawn with: its canvas groups and its own graphic's colour.
float effectiveAlpha(const Node& node);
// Whether the node's rectangle, where its transforms put it, overlaps the canvas.
bool isOnCanvas(const Node& node);

// Whether a player can operate a node: it holds a button, toggle, text field or drop-down
// whose own interactable switch is on, which is live, and every canvas group above it lets
// the player through.
enum class Reach { Operable, NoWidget, Inactive, SwitchedOff, BlockedByGroup };

Reach reachOf(const Node& node);
inline bool isInteractable(const Node& node) {
    return reachOf(node) == Reach::Operable;
}

// What is drawn over the node's centre, later than the node and outside it: the topmost node
// there that catches taps or is drawn opaque (alpha at least kOpaqueAlpha); null when nothing
// covers it. A node inside the target or one the target lies in never covers it.
inline constexpr float kOpaqueAlpha = 0.9f;
const Node* coverOver(const Node& node);

// For messages: "inactive", "transparent (alpha 0.00)", "off the canvas", ...
std::string describe(Sight sight, const Node& node);
std::string describe(Reach reach);

}  // namespace engine
