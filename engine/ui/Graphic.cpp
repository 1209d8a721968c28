/*
 * Gives graphics their shared hit test, which ignores alpha, and their draw colour with the group
 * alpha applied.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

bool Graphic::acceptsPointer(Vec2 localPoint) const {
    return raycastTarget_ && node()->localRect().contains(localPoint);
}

Color Graphic::drawColor(float groupAlpha) const {
    Color c = color_;
    c.a = std::clamp(color_.a * groupAlpha, 0.0f, 1.0f);
    return c;
}

}  // namespace engine
