/*
 * Places active children by writing their anchors, size and position directly. layoutNow takes the
 * column count from columnCount, then derives each child's cell from a running index, so values
 * set on those properties by hand are overwritten at the next layout.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

const ComponentType& GridLayout::Type() {
    static const ComponentType type = describe<GridLayout>("GridLayout")
                                          .field("cellSize", &GridLayout::cellSize_)
                                          .field("spacing", &GridLayout::spacing_)
                                          .field("padding", &GridLayout::padding_)
                                          .field("columns", &GridLayout::columns_)
                                          .op("LayoutNow", &GridLayout::layoutNow);
    return type;
}
ENGINE_REGISTER_COMPONENT(GridLayout);

int GridLayout::columnCount() const {
    if (columns_ > 0)
        return columns_;
    const float pitch = cellSize_.x + spacing_.x;
    // n columns need only n - 1 gaps, so one spacing is added back: width 320 with cells of 100
    // and spacing 10 gives 330 / 110 = 3.
    const float room = node()->size().x - padding_.x + spacing_.x;
    // Written as a negation so that NaN, like zero or a negative pitch, falls back to one column.
    if (!(pitch > 0))
        return 1;
    return std::max(1, static_cast<int>(std::floor(room / pitch)));
}

void GridLayout::layoutNow() {
    const int cols = columnCount();
    int index = 0;
    for (const auto& child : node()->children()) {
        if (!child->activeSelf())
            continue;
        const int col = index % cols;
        const int row = index / cols;
        // Only active children advance the index, so hidden ones leave no gap.
        ++index;
        RectTransform& r = child->rect();
        r.anchorMin = {0, 1};
        r.anchorMax = {0, 1};
        r.sizeDelta = cellSize_;
        const float left = padding_.x + static_cast<float>(col) * (cellSize_.x + spacing_.x);
        const float top = padding_.y + static_cast<float>(row) * (cellSize_.y + spacing_.y);
        // The position is that of the pivot, with y negative below the top edge: a centred pivot
        // in a first cell of 100 by 100 gives (50, -50).
        r.anchoredPosition = {left + r.pivot.x * cellSize_.x,
                              -(top + (1 - r.pivot.y) * cellSize_.y)};
    }
}

}  // namespace engine
