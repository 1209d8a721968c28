#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {

class Button;
class Text;

// A number chosen with two buttons: `decrease` and `increase` move it one `step` within
// [minimum, maximum], and `label` shows it, times `shownScale` and rounded to a whole number
// when that is not 1 (100 shows a share as a percentage), followed by `suffix`. At an end of
// the range the button that would pass it is switched off. When the value changes through a
// button or setValue, valueChanged is raised with it.
// Layout fields: value, minimum, maximum, step, decrease, increase, label, shownScale, suffix.
class Stepper : public Component {
    ENGINE_COMPONENT(Stepper)
  public:
    float value = 0;
    float minimum = 0;
    float maximum = 1;
    float step = 0.1f;
    Handle<Button> decrease;
    Handle<Button> increase;
    Handle<Text> label;
    float shownScale = 1;
    std::string suffix;

    // Moves to `wanted`, kept within the range and on the steps from the minimum; false (and
    // nothing changes) for a value that is not a number.
    bool setValue(float wanted);
    // Shows a value quietly: no event (for filling the widget in).
    void setValueWithoutNotify(float wanted);
    void stepUp() { setValue(value + step); }
    void stepDown() { setValue(value - step); }

    // What the label shows for a value.
    std::string shown(float v) const;

    Event<float> valueChanged;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    float snapped(float wanted) const;
    void refresh();

    Subscription decreaseClicks_;
    Subscription increaseClicks_;
};

}  // namespace engine
