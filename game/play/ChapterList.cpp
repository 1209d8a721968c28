/*
 * Stacks the active chapter entries downward and keeps the drag offset within the column's height.
 * Each frame applies the glide first and then lays out again, so an entry that changed height
 * moves the ones below it and adjusts the scroll range at once.
 */
#include "game/play/ChapterList.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace game {

const engine::ComponentType& ChapterList::Type() {
    static const engine::ComponentType type =
        engine::describe<ChapterList>("ChapterList")
            .field("content", &ChapterList::content)
            .field("spacing", &ChapterList::spacing)
            .field("bottomPadding", &ChapterList::bottomPadding);
    return type;
}
ENGINE_REGISTER_COMPONENT(ChapterList);

void ChapterList::layoutNow() {
    engine::Node* column = content.get();
    if (!column)
        return;
    float y = 0;
    bool first = true;
    for (const auto& entry : column->children()) {
        if (!entry->activeSelf())
            continue;
        if (!first)
            y -= spacing;
        first = false;
        entry->setAnchoredPosition({entry->anchoredPosition().x, y});
        y -= entry->size().y;
    }
    // y runs negative downward: two entries 322 high with spacing 20 and padding 100 end at -664,
    // giving a height of 764.
    contentHeight_ = -y + bottomPadding;
    scroll_ = std::clamp(scroll_, 0.0f, maxScroll());
    column->setAnchoredPosition({column->anchoredPosition().x, scroll_});
}

float ChapterList::maxScroll() const {
    return std::max(0.0f, contentHeight_ - node()->size().y);
}

void ChapterList::onUpdate(const engine::FrameTime& time) {
    glide(time.unscaledDt);
    layoutNow();
}

float ChapterList::scrollBy(float dy) {
    const float before = scroll_;
    scroll_ = std::clamp(scroll_ + dy, 0.0f, maxScroll());
    if (engine::Node* column = content.get())
        column->setAnchoredPosition({column->anchoredPosition().x, scroll_});
    // Less than dy when the clamp stopped the move at an end.
    return scroll_ - before;
}

}  // namespace game
