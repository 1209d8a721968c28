#include "engine/ui/Button.h"

#include "engine/core/Input.h"

namespace engine {

const ComponentType& Button::Type() {
    static const ComponentType type = [] {
        auto builder = describe<Button>("Button");
        declareSelectableFields(builder);
        builder.field("onClick", &Button::layoutActions_)
            .field("onRefused", &Button::refusedActions_)
            .op("Click", &Button::click);
        return ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(Button);

void Button::addClickAction(Action action) {
    if (action)
        runTimeActions_.push_back(std::make_shared<const Action>(std::move(action)));
}

void Button::replaceClickActions(Action action) {
    runTimeActions_.clear();
    addClickAction(std::move(action));
}

// Actions may rebind this button while it runs them; the ones bound when the click came in
// are the ones that run.
void Button::click() {
    if (!isInteractable()) {
        refuse();
        return;
    }
    const std::vector<BoundAction> layout = layoutActions_;
    const auto runTime = runTimeActions_;
    for (const BoundAction& action : layout)
        action.invoke();
    for (const auto& action : runTime)
        (*action)();
    clicked.raise();
}

void Button::onPointerEnter(const PointerEventData& e) {
    if (!PointerEvent::isFinger(e.pointer))
        hovered_ = true;
}

void Button::onPointerExit(const PointerEventData& e) {
    if (!PointerEvent::isFinger(e.pointer))
        hovered_ = false;
}

// A switched-off button component is no button at all and says nothing.
void Button::refuse() {
    if (!isActiveAndEnabled())
        return;
    const std::vector<BoundAction> actions = refusedActions_;
    for (const BoundAction& action : actions)
        action.invoke();
    refused.raise();
}

}  // namespace engine
