/*
 * Combines the widget's own switch, whether the component is live, and the canvas groups above;
 * isInteractable looks the groups up itself, while the looks take the caller's answer.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::stateAt(*node()).interactable;
}

bool Selectable::looksDisabled(bool groupsInteractable) const {
    return isActiveAndEnabled() && !(interactable_ && groupsInteractable);
}

bool Selectable::looksHovered(bool groupsInteractable) const {
    return hovered_ && isActiveAndEnabled() && interactable_ && groupsInteractable;
}

}  // namespace engine
