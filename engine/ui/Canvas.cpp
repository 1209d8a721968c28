#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/PointerSystem.h"

namespace engine {

const ComponentType& Canvas::Type() {
    static const ComponentType type = describe<Canvas>("Canvas")
                                          .field("sortingOrder", &Canvas::sortingOrder_)
                                          .field("overrideSorting", &Canvas::overrideSorting_)
                                          .op("SetSortingOrder", &Canvas::setSortingOrder);
    return type;
}
ENGINE_REGISTER_COMPONENT(Canvas);

// A screen with an interface takes pointer input, so the first canvas brings the pointer
// system along.
void Canvas::onEnable() {
    world()->system<PointerSystem>();
    if (node()->parent())
        return;
    RectTransform& r = node()->rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    r.sizeDelta = {};
    r.localRotation = {};
    r.localScale = {1, 1, 1};
}

}  // namespace engine
