/*
 * Converts corner offsets to and from position and size, sharing each change out by the pivot.
 */
#include "engine/ui/RectOffsets.h"

#include "engine/core/Node.h"

namespace engine {

Vec2 offsetMin(const Node& node) {
    const RectTransform& r = node.rect();
    return r.anchoredPosition - r.sizeDelta * r.pivot;
}

void setOffsetMin(Node& node, Vec2 offset) {
    RectTransform& r = node.rect();
    // With pivot 0.5, size 100 and position 0, moving the lower offset from -50 to -30 gives size
    // 80 and position 10; the upper stays 50.
    const Vec2 change = offset - offsetMin(node);
    r.sizeDelta = r.sizeDelta - change;
    r.anchoredPosition = r.anchoredPosition + change * (Vec2{1, 1} - r.pivot);
}

Vec2 offsetMax(const Node& node) {
    const RectTransform& r = node.rect();
    return r.anchoredPosition + r.sizeDelta * (Vec2{1, 1} - r.pivot);
}

void setOffsetMax(Node& node, Vec2 offset) {
    RectTransform& r = node.rect();
    const Vec2 change = offset - offsetMax(node);
    r.sizeDelta = r.sizeDelta + change;
    r.anchoredPosition = r.anchoredPosition + change * r.pivot;
}

}  // namespace engine
