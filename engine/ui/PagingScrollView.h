#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Node;

// A horizontal carousel that rests on one page at a time. The node is the viewport (what is
// outside it is clipped); `content` (the first child when not set) holds the pages, one per
// switched-on child, side by side, each one viewport wide. With fitPages each page takes the
// viewport's size; without, it keeps its own size, centred in its slot.
//
// The view places the content and its pages itself, when it is switched on and by
// relayout(); pages added or removed meanwhile take their places only then. A drag moves the pages
// with the pointer; on release the view snaps to the nearest page, or one page on when the drag
// went past pageChangeDistance or was a flick (released within flickTime of the press).
// The mouse wheel turns the pages: away from the player back, towards the player on.
class PagingScrollView : public Component, public PointerDragHandler, public PointerWheelHandler {
    ENGINE_COMPONENT(PagingScrollView)
  public:
    Node* content() const;
    int pageCount() const;
    // The index-th switched-on child of the content, or null.
    Node* page(int index) const;
    // The page the view rests on or is moving to.
    int currentPage() const { return currentPage_; }
    // Moves to a page (clamped to the pages there are), sliding over snapDuration unscaled
    // seconds or at once.
    void goToPage(int page, bool animate = true);
    void goToPageAnimated(int page) { goToPage(page, true); }
    void nextPage() { goToPage(currentPage_ + 1); }
    void previousPage() { goToPage(currentPage_ - 1); }
    bool isMoving() const { return snapping_ || dragging_; }
    void relayout();

    float snapDuration() const { return snapDuration_; }
    void setSnapDuration(float seconds) { snapDuration_ = seconds; }

    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onWheel(float steps) override;

    Event<int> pageChanged;

  protected:
    void onEnable() override { relayout(); }
    void onDisable() override;
    void onUpdate(const FrameTime& time) override;

  private:
    float pageWidth() const;
    float contentX() const;
    void setContentX(float x);
    float pageX(int page) const { return -static_cast<float>(page) * pageWidth(); }
    int clampPage(int page) const;
    void setCurrentPage(int page);
    void placePage(Node& page, int index, Vec2 viewSize) const;
    // The drag's movement along the view's own x axis.
    float localDeltaX(Vec2 worldDelta) const;

    Handle<Node> content_;
    float snapDuration_ = 0.3f;
    float pageChangeDistance_ = 150;
    float flickTime_ = 0.25f;
    bool fitPages_ = true;

    int currentPage_ = 0;
    bool snapping_ = false;
    float snapFrom_ = 0;
    float snapTo_ = 0;
    float snapElapsed_ = 0;
    bool dragging_ = false;
    float dragStartX_ = 0;
};

}  // namespace engine
