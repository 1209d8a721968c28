#pragma once

#include "engine/core/Component.h"

namespace engine {

// What the canvas groups above a node add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Alpha, interactability and input blocking for a whole subtree. Nested groups combine: alpha
// multiplies, interactable and blocksRaycasts must hold at every level. A group with
// ignoreParentGroups starts afresh and ignores the groups above it.
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // This group folded into the state that comes down from above.
    GroupState applyTo(const GroupState& inherited) const;
    // The state of every live group on `node` and above it.
    static GroupState stateAt(const Node& node);
    // The state a node's children inherit, given what reached the node from above.
    static GroupState foldNode(const Node& node, const GroupState& inherited);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
