#pragma once

namespace game {

// The in-stage controller as the choice hint tool sees it: it implements this, and the tool
// bag reaches it by kind (world.findComponent<ChoiceHintTarget>()).
class ChoiceHintTarget {
  public:
    virtual ~ChoiceHintTarget() = default;
    // Marks the best response of the menu on screen, as the variable "BestSelect" names it.
    virtual void UseSelectionTool() = 0;
};

}  // namespace game
