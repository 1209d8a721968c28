/*
 * Keeps the list of toggles that exclude one another and turns the others off when one goes on.
 * Toggles enter through join and go through leave. Their state is written here directly, past
 * Toggle::set, which would refuse to turn a member off while allowSwitchOff is false.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

const ComponentType& ToggleGroup::Type() {
    static const ComponentType type = describe<ToggleGroup>("ToggleGroup")
                                          .field("allowSwitchOff", &ToggleGroup::allowSwitchOff_)
                                          .op("SetAllTogglesOff", &ToggleGroup::setAllTogglesOff);
    return type;
}
ENGINE_REGISTER_COMPONENT(ToggleGroup);

// Builds a separate list, so a listener that makes a toggle join or leave does not disturb the
// loops that run listeners.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& m : members_) {
        if (Toggle* t = m.get())
            out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : toggles()) {
        if (t->isOn())
            return t;
    }
    return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
    for (Toggle* t : toggles()) {
        if (!t->isOn())
            continue;
        t->isOn_ = false;
        t->changed(true);
    }
}

void ToggleGroup::join(Toggle& toggle) {
    std::erase_if(members_, [](const Handle<Toggle>& m) { return !m; });
    if (contains(toggle))
        return;
    // The newcomer is not a member yet, so anyTogglesOn speaks of the others alone: the one
    // already on wins.
    if (toggle.isOn() && anyTogglesOn()) {
        toggle.isOn_ = false;
        toggle.showGraphic();
    }
    members_.emplace_back(&toggle);
}

void ToggleGroup::leave(Toggle& toggle) {
    std::erase_if(members_, [&](const Handle<Toggle>& m) { return !m || m.get() == &toggle; });
}

bool ToggleGroup::contains(const Toggle& toggle) const {
    return std::any_of(members_.begin(), members_.end(),
                       [&](const Handle<Toggle>& m) { return m.get() == &toggle; });
}

void ToggleGroup::turnOthersOff(const Toggle& chosen, bool notify) {
    for (Toggle* t : toggles()) {
        // The state is read at each turn, since a listener called earlier in the loop may have
        // changed it.
        if (t == &chosen || !t->isOn())
            continue;
        t->isOn_ = false;
        t->changed(notify);
    }
}

}  // namespace engine
