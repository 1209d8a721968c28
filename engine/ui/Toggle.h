#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/BoundAction.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;
class ToggleGroup;

// An on/off switch; a tap flips it. When it changes, the layout's onValueChanged actions run
// and then valueChanged is raised with the new state. The node in `graphic` (a check mark)
// is shown while it is on. In an exclusive group, turning one on turns the others off.
class Toggle : public Selectable, public PointerPressHandler {
    ENGINE_COMPONENT(Toggle)
  public:
    bool isOn() const { return isOn_; }
    // Changes the state and tells the listeners (also those of a toggle the group turns off).
    void setIsOn(bool on);
    // Changes the state quietly: no actions, no events (the group still keeps one on).
    void setIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void onPointerClick(const PointerEventData&) override;

    Event<bool> valueChanged;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class ToggleGroup;

    void set(bool on, bool notify);
    // The state changed; the group already did its part.
    void changed(bool notify);
    void showGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Node> graphic_;
    std::vector<BoundAction> onValueChanged_;
};

}  // namespace engine
