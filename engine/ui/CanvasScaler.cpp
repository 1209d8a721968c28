/*
 * Registers the component with its one field and holds no scaling logic of its own.
 */
#include "engine/ui/CanvasScaler.h"

namespace engine {

const ComponentType& CanvasScaler::Type() {
    static const ComponentType type =
        describe<CanvasScaler>("CanvasScaler")
            .field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    return type;
}
ENGINE_REGISTER_COMPONENT(CanvasScaler);

}  // namespace engine
