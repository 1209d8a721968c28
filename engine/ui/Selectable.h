#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Math.h"

namespace engine {

// The common ground of the widgets the player operates (buttons, toggles, text inputs,
// drop-downs): their own interactable switch, which the canvas groups above can overrule.
class Selectable : public Component {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // The widget answers the player: its own switch is on, every canvas group above is
    // interactable, and the component is live.
    bool isInteractable() const;
    // What the widget's node and everything under it is drawn with, multiplied into their
    // colours, while the player cannot operate it (its own switch off or a canvas group above
    // not interactable): greyed and a little see-through, so it does not look pressable.
    Color disabledTint() const { return disabledTint_; }
    void setDisabledTint(Color tint) { disabledTint_ = tint; }
    // Live, but the player cannot operate it now: what the disabled look is drawn for.
    bool looksDisabled(bool groupsInteractable) const;
    // What the widget is drawn with while the mouse is over it and it answers: a shade
    // darker, so the player sees what a click would press. A finger shows no hover.
    Color hoverTint() const { return hoverTint_; }
    void setHoverTint(Color tint) { hoverTint_ = tint; }
    bool hovered() const { return hovered_; }
    bool looksHovered(bool groupsInteractable) const;

  protected:
    template <class C>
    static void declareSelectableFields(ComponentTypeBuilder<C>& builder) {
        builder.field("interactable", &Selectable::interactable_)
            .field("disabledTint", &Selectable::disabledTint_)
            .field("hoverTint", &Selectable::hoverTint_)
            .op("SetInteractable", &Selectable::setInteractable);
    }

    bool interactable_ = true;
    Color disabledTint_{0.62f, 0.62f, 0.66f, 0.7f};
    Color hoverTint_{0.86f, 0.86f, 0.9f, 1};
    bool hovered_ = false;
};

}  // namespace engine
