#pragma once

#include "engine/core/Component.h"

namespace engine {

// The top of a screen's interface. Canvases draw in order of sortingOrder (lower first); a
// canvas inside another one draws with it unless it has overrideSorting, when it takes its
// own place by its own sortingOrder. A canvas on a top node fills the reference canvas.
// Nodes outside every canvas draw as if in a canvas of sorting order 0.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
  public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }

    // Whether this canvas takes its own place in the drawing order, given whether another
    // canvas lies above it.
    bool startsLayer(bool insideAnotherCanvas) const {
        return !insideAnotherCanvas || overrideSorting_;
    }

  protected:
    void onEnable() override;

  private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine
