#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Toggle;

// Makes its live toggles exclusive: at most one is on. Without allowSwitchOff the toggle that
// is on stays on until another one is turned on. A toggle that joins while on, when another
// is already on, is turned off quietly.
class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    std::vector<Toggle*> toggles() const;
    Toggle* activeToggle() const;
    bool anyTogglesOn() const { return activeToggle() != nullptr; }
    // Turns every toggle off, telling their listeners.
    void setAllTogglesOff();

  private:
    friend class Toggle;

    void join(Toggle& toggle);
    void leave(Toggle& toggle);
    bool contains(const Toggle& toggle) const;
    // `chosen` was turned on: the others go off, each telling its listeners when `notify`.
    void turnOthersOff(const Toggle& chosen, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> members_;
};

}  // namespace engine
