/*
 * Keeps the content's x and the current page index in step: page i is at rest when the content's x
 * is -i * pageWidth(). relayout() sets up the slots and jumps to the current page. goToPage()
 * chooses a page, then either jumps there or starts a slide that onUpdate() advances. A drag moves
 * the content directly and ends by handing its chosen page to goToPage(). Sliding and dragging
 * exclude each other: onBeginDrag() clears snapping_, and goToPage() clears dragging_.
 */
#include "engine/ui/PagingScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

const ComponentType& PagingScrollView::Type() {
    static const ComponentType type =
        describe<PagingScrollView>("PagingScrollView")
            .field("content", &PagingScrollView::content_)
            .field("snapDuration", &PagingScrollView::snapDuration_)
            .field("pageChangeDistance", &PagingScrollView::pageChangeDistance_)
            .field("flickTime", &PagingScrollView::flickTime_)
            .field("fitPages", &PagingScrollView::fitPages_)
            .op("GoToPage", &PagingScrollView::goToPageAnimated)
            .op("NextPage", &PagingScrollView::nextPage)
            .op("PreviousPage", &PagingScrollView::previousPage)
            .op("Relayout", &PagingScrollView::relayout);
    return type;
}
ENGINE_REGISTER_COMPONENT(PagingScrollView);

Node* PagingScrollView::content() const {
    if (Node* c = content_.get())
        return c;
    return node()->child(0);
}

// Pages count by their own switch: when the view is switched on, its children are not yet
// active in the hierarchy, but the ones that will be are already pages.
int PagingScrollView::pageCount() const {
    const Node* c = content();
    if (!c)
        return 0;
    return static_cast<int>(std::count_if(c->children().begin(), c->children().end(),
                                          [](const auto& child) { return child->activeSelf(); }));
}

Node* PagingScrollView::page(int index) const {
    const Node* c = content();
    if (!c || index < 0)
        return nullptr;
    // The index drops only on switched-on children, because && skips the decrement for the others.
    // With children on, off, on, index 1 gives the third child.
    for (const auto& child : c->children()) {
        if (child->activeSelf() && index-- == 0)
            return child.get();
    }
    return nullptr;
}

float PagingScrollView::pageWidth() const {
    return node()->size().x;
}

float PagingScrollView::contentX() const {
    const Node* c = content();
    return c ? c->anchoredPosition().x : 0;
}

void PagingScrollView::setContentX(float x) {
    if (Node* c = content())
        c->setAnchoredPosition({x, 0});
}

int PagingScrollView::clampPage(int page) const {
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs its low
    // bound not to exceed its high one.
    return std::clamp(page, 0, std::max(0, pageCount() - 1));
}

void PagingScrollView::setCurrentPage(int page) {
    // Listeners hear of real changes only, so snapping back to the same page raises nothing. In
    // goToPage() the event comes before the slide starts, not when it lands.
    if (page == currentPage_)
        return;
    currentPage_ = page;
    pageChanged.raise(page);
}

void PagingScrollView::relayout() {
    Node* c = content();
    snapping_ = false;
    dragging_ = false;
    if (!c)
        return;
    const Vec2 viewSize = node()->size();
    const int count = pageCount();
    RectTransform& r = c->rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {0, 1};
    r.pivot = {0, 0.5f};
    r.sizeDelta = {viewSize.x * static_cast<float>(count), 0};
    // Slots are numbered over the switched-on children alone, the same count that pageCount() and
    // page() use, so a switched-off child leaves no gap.
    int index = 0;
    for (const auto& child : c->children()) {
        if (child->activeSelf())
            placePage(*child, index++, viewSize);
    }
    // Pages may have gone since the last layout, so the current page is clamped before the content
    // is moved to it.
    setCurrentPage(clampPage(currentPage_));
    setContentX(pageX(currentPage_));
}

// Slot i spans x from i * width to (i + 1) * width of the content, whose left edge is at the
// viewport's left edge when the view rests on page 0.
void PagingScrollView::placePage(Node& page, int index, Vec2 viewSize) const {
    const float slotCentre = (static_cast<float>(index) + 0.5f) * viewSize.x;
    RectTransform& r = page.rect();
    if (fitPages_) {
        r.anchorMin = {0, 0};
        r.anchorMax = {0, 1};
        r.sizeDelta = {viewSize.x, 0};
    } else {
        // The size is read before the anchors change, since a size that came from stretched
        // anchors would otherwise be lost.
        const Vec2 own = page.size();
        r.anchorMin = {0, 0.5f};
        r.anchorMax = {0, 0.5f};
        r.sizeDelta = own;
    }
    const Vec2 size = page.size();
    // The position is that of the pivot, so it is shifted from the slot's centre by the pivot's
    // offset. For a view and page 800 wide, index 1 has its centre at 1200; a pivot of x 0 gives
    // 1200 - 400 = 800, the slot's left edge.
    r.anchoredPosition = {slotCentre + (r.pivot.x - 0.5f) * size.x, (r.pivot.y - 0.5f) * size.y};
}

void PagingScrollView::goToPage(int page, bool animate) {
    const int target = clampPage(page);
    setCurrentPage(target);
    dragging_ = false;
    snapTo_ = pageX(target);
    if (!animate || snapDuration_ <= 0) {
        snapping_ = false;
        setContentX(snapTo_);
        return;
    }
    // A slide starts from where the content is now, so a new target in the middle of a slide
    // causes no jump.
    snapFrom_ = contentX();
    snapElapsed_ = 0;
    snapping_ = snapFrom_ != snapTo_;
}

void PagingScrollView::onUpdate(const FrameTime& time) {
    if (!snapping_)
        return;
    snapElapsed_ += time.unscaledDt;
    const float t = std::min(1.0f, snapElapsed_ / snapDuration_);
    // Halfway through the time, t = 0.5 gives 1 - 0.125 = 0.875 of the way.
    const float eased = 1 - std::pow(1 - t, 3.0f);  // ease out: quick start, soft landing
    setContentX(snapFrom_ + (snapTo_ - snapFrom_) * eased);
    if (t >= 1)
        snapping_ = false;
}

void PagingScrollView::onDisable() {
    // An unfinished slide is dropped where it stands; relayout() puts the content on the current
    // page when the view is enabled again.
    snapping_ = false;
    dragging_ = false;
}

float PagingScrollView::localDeltaX(Vec2 worldDelta) const {
    return node()->localToWorld().inverse().applyLinear(worldDelta).x;
}

void PagingScrollView::onBeginDrag(const PointerEventData& e) {
    snapping_ = false;
    dragging_ = true;
    // The travel already made since the press is taken off, because onDrag() adds the whole travel
    // back. The content therefore starts from its present place instead of jumping by the drag
    // threshold.
    dragStartX_ = contentX() - localDeltaX(e.position - e.pressPosition);
}

void PagingScrollView::onDrag(const PointerEventData& e) {
    if (!dragging_)
        return;
    const float lowest = pageX(std::max(0, pageCount() - 1));
    const float x = dragStartX_ + localDeltaX(e.position - e.pressPosition);
    setContentX(std::clamp(x, lowest, 0.0f));
}

void PagingScrollView::onEndDrag(const PointerEventData& e) {
    if (!dragging_)
        return;
    onDrag(e);
    dragging_ = false;
    const float moved = localDeltaX(e.position - e.pressPosition);
    const float width = pageWidth();
    int target = currentPage_;
    // At width 800, a content x of -500 is 0.625 pages and rounds to page 1, while -300 is 0.375
    // and rounds to page 0.
    const int nearest =
        width > 0 ? clampPage(static_cast<int>(std::lround(-contentX() / width))) : currentPage_;
    const bool flick = e.time - e.pressTime <= flickTime_;
    if (nearest != currentPage_) {
        // The nearest page is still the current one, so a long or quick enough drag turns one page
        // in its direction; moving left (below 0) goes on. Past either end goToPage() clamps the
        // target.
        target = nearest;
    } else if (moved != 0 && (std::fabs(moved) >= pageChangeDistance_ || flick)) {
        target = currentPage_ + (moved < 0 ? 1 : -1);
    }
    goToPage(target, true);
}

}  // namespace engine

namespace engine {

void PagingScrollView::onWheel(float steps) {
    if (steps > 0)
        previousPage();
    else if (steps < 0)
        nextPage();
}

}  // namespace engine
