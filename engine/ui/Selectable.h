#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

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

  protected:
    template <class C>
    static void declareSelectableFields(ComponentTypeBuilder<C>& builder) {
        builder.field("interactable", &Selectable::interactable_)
            .op("SetInteractable", &Selectable::setInteractable);
    }

    bool interactable_ = true;
};

}  // namespace engine
