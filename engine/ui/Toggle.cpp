/*
 * Holds an on/off state and carries each change to the toggle group, the graphic and the
 * listeners. Taps and both setters end in set, which checks the group's rule, stores the state,
 * has the group turn the others off and then calls changed. A toggle joins its group when enabled
 * and leaves it when disabled, and outside the group its rules do not apply.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

const ComponentType& Toggle::Type() {
    static const ComponentType type = [] {
        auto builder = describe<Toggle>("Toggle");
        declareSelectableFields(builder);
        builder.field("isOn", &Toggle::isOn_)
            .field("group", &Toggle::group_)
            .field("graphic", &Toggle::graphic_)
            .field("onValueChanged", &Toggle::onValueChanged_)
            .op("SetIsOn", &Toggle::setIsOn);
        return ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::setIsOn(bool on) {
    set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    if (on == isOn_)
        return;
    ToggleGroup* g = group_.get();
    const bool grouped = g && g->contains(*this);
    if (!on && grouped && !g->allowSwitchOff())
        return;
    // Stored before the group acts, so listeners of the toggles being turned off already find this
    // one on; its own listeners run after theirs.
    isOn_ = on;
    if (on && grouped)
        g->turnOthersOff(*this, notify);
    changed(notify);
}

void Toggle::changed(bool notify) {
    showGraphic();
    if (!notify)
        return;
    // Looping over a copy keeps the iteration valid if an action changes the list.
    const std::vector<BoundAction> actions = onValueChanged_;
    for (const BoundAction& action : actions)
        action.invoke();
    valueChanged.raise(isOn_);
}

void Toggle::showGraphic() {
    if (Node* g = graphic_.get())
        g->setActive(isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group)
        return;
    if (ToggleGroup* old = group_.get())
        old->leave(*this);
    group_ = Handle<ToggleGroup>(group);
    // A toggle that is not live only keeps the handle; onEnable joins the group later.
    if (group && isActiveAndEnabled())
        group->join(*this);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (isInteractable())
        setIsOn(!isOn_);
}

void Toggle::onEnable() {
    if (ToggleGroup* g = group_.get())
        g->join(*this);
    showGraphic();
}

void Toggle::onDisable() {
    if (ToggleGroup* g = group_.get())
        g->leave(*this);
}

}  // namespace engine
