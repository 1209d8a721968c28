/*
 * Keeps a number on a grid of steps between two bounds and mirrors it into a label and two
 * buttons. Clicks, subscribed in onEnable and dropped in onDisable, go through stepUp or stepDown
 * to setValue, which snaps the request, stores it, refreshes the widgets and then raises
 * valueChanged. Writing the value field directly skips all of that.
 */
#include "engine/ui/Stepper.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

const ComponentType& Stepper::Type() {
    static const ComponentType type = describe<Stepper>("Stepper")
                                          .field("value", &Stepper::value)
                                          .field("minimum", &Stepper::minimum)
                                          .field("maximum", &Stepper::maximum)
                                          .field("step", &Stepper::step)
                                          .field("decrease", &Stepper::decrease)
                                          .field("increase", &Stepper::increase)
                                          .field("label", &Stepper::label)
                                          .field("shownScale", &Stepper::shownScale)
                                          .field("suffix", &Stepper::suffix)
                                          .op("StepUp", &Stepper::stepUp)
                                          .op("StepDown", &Stepper::stepDown);
    return type;
}
ENGINE_REGISTER_COMPONENT(Stepper);

void Stepper::onEnable() {
    if (Button* down = decrease.get())
        decreaseClicks_ = Subscription(down->clicked, [this] { stepDown(); });
    if (Button* up = increase.get())
        increaseClicks_ = Subscription(up->clicked, [this] { stepUp(); });
    refresh();
}

void Stepper::onDisable() {
    decreaseClicks_.reset();
    increaseClicks_.reset();
}

// The grid starts at minimum, not at zero: from 0.5 in steps of 1, a wanted 2.2 is round(1.7) = 2
// steps up, so 2.5.
float Stepper::snapped(float wanted) const {
    // std::clamp needs a low bound no greater than the high one, so a maximum below minimum counts
    // as minimum.
    float v = std::clamp(wanted, minimum, std::max(minimum, maximum));
    if (step > 0)
        v = minimum + std::round((v - minimum) / step) * step;
    // Steps of a tenth do not add up exactly in binary; keep what is shown what is held.
    v = std::round(v * 1000) / 1000;
    // Rounding to a step can pass the end: from 0 to 1 by 0.6, a wanted 1 becomes two steps, 1.2,
    // and is brought back to 1.
    return std::clamp(v, minimum, std::max(minimum, maximum));
}

bool Stepper::setValue(float wanted) {
    if (!std::isfinite(wanted))
        return false;
    const float next = snapped(wanted);
    // A request that snaps back to the held value still succeeds, but raises no event.
    if (next == value)
        return true;
    value = next;
    refresh();
    // Raised last, so listeners find the label and buttons already up to date.
    valueChanged.raise(value);
    return true;
}

void Stepper::setValueWithoutNotify(float wanted) {
    if (!std::isfinite(wanted))
        return;
    value = snapped(wanted);
    refresh();
}

std::string Stepper::shown(float v) const {
    std::ostringstream out;
    if (shownScale != 1)
        out << std::lround(v * shownScale);
    else
        out << v;
    out << suffix;
    return out.str();
}

void Stepper::refresh() {
    if (Text* text = label.get())
        text->setText(shown(value));
    if (Button* down = decrease.get())
        down->setInteractable(value > minimum);
    if (Button* up = increase.get())
        up->setInteractable(value < maximum);
}

}  // namespace engine
