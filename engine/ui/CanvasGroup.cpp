/*
 * Folds the canvas groups along a node's ancestry into one GroupState. applyTo merges a single
 * group, foldNode runs it over the components of one node, and stateAt repeats foldNode from the
 * top node down to the node asked about.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

const ComponentType& CanvasGroup::Type() {
    static const ComponentType type =
        describe<CanvasGroup>("CanvasGroup")
            .field("alpha", &CanvasGroup::alpha_)
            .field("interactable", &CanvasGroup::interactable_)
            .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
            .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
            .op("SetAlpha", &CanvasGroup::setAlpha)
            .op("SetInteractable", &CanvasGroup::setInteractable)
            .op("SetBlocksRaycasts", &CanvasGroup::setBlocksRaycasts);
    return type;
}
ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

GroupState CanvasGroup::applyTo(const GroupState& inherited) const {
    const GroupState base = ignoreParentGroups_ ? GroupState{} : inherited;
    // The field is bound to alpha_ itself, past setAlpha, so the clamp is repeated here. Half
    // alpha from above and half here give 0.25.
    return GroupState{base.alpha * std::clamp(alpha_, 0.0f, 1.0f),
                      base.interactable && interactable_, base.blocksRaycasts && blocksRaycasts_};
}

GroupState CanvasGroup::foldNode(const Node& node, const GroupState& inherited) {
    GroupState state = inherited;
    for (const auto& c : node.components()) {
        // The exact type match is what makes the static_cast below valid; a disabled or inactive
        // group leaves the state as it came.
        if (&c->type() == &Type() && c->isActiveAndEnabled())
            state = static_cast<const CanvasGroup*>(c.get())->applyTo(state);
    }
    return state;
}

GroupState CanvasGroup::stateAt(const Node& node) {
    std::vector<const Node*> chain;
    for (const Node* n = &node; n; n = n->parent())
        chain.push_back(n);
    GroupState state;
    // The chain was gathered upwards, so it is read backwards: a group that ignores its parents
    // must discard only what lies above it.
    std::for_each(chain.rbegin(), chain.rend(),
                  [&](const Node* n) { state = foldNode(*n, state); });
    return state;
}

}  // namespace engine
