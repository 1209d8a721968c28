#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/BoundAction.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A button. A click runs, in this order: the actions bound in the layout (field onClick),
// which always stay; the actions added at run time; then the clicked event. A button that is
// not interactable (itself or through a canvas group) does none of that: a tap on it runs the
// layout's onRefused actions and raises refused instead, so that what is locked can say so.
class Button : public Selectable, public PointerPressHandler, public PointerHoverHandler {
    ENGINE_COMPONENT(Button)
  public:
    using Action = std::function<void()>;

    void addClickAction(Action action);
    // Clears the run-time actions and adds this one; the layout's actions stay.
    void replaceClickActions(Action action);
    void clearRunTimeActions() { runTimeActions_.clear(); }
    std::size_t runTimeActionCount() const { return runTimeActions_.size(); }

    const std::vector<BoundAction>& layoutActions() const { return layoutActions_; }
    void addLayoutAction(BoundAction action) { layoutActions_.push_back(std::move(action)); }
    const std::vector<BoundAction>& refusedActions() const { return refusedActions_; }

    // What a tap does: runs the actions when the button is interactable.
    void click();

    void onPointerClick(const PointerEventData&) override { click(); }
    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;

    Event<> clicked;
    Event<> refused;

  protected:
    void onDisable() override { hovered_ = false; }

  private:
    void refuse();

    std::vector<BoundAction> layoutActions_;
    std::vector<BoundAction> refusedActions_;
    std::vector<std::shared_ptr<const Action>> runTimeActions_;
};

}  // namespace engine
