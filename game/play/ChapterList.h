#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollGestures.h"

namespace engine {
class Node;
}

namespace game {

// The column of chapter entries on the stage-select screen. Each entry of `content` sits
// right below the one before it at its current height, so the entries below move along while
// one unfolds; when the column is taller than this node the player drags it up and down (a
// throw glides on) or turns the mouse wheel.
// Entries are laid out from the top of `content`, which hangs from the top of this node.
class ChapterList : public engine::Component, public engine::ScrollGestures {
    ENGINE_COMPONENT(ChapterList)

  public:
    engine::Handle<engine::Node> content;
    float spacing = 0;
    // Room below the last entry, so it can be dragged clear of the screen's bottom edge.
    float bottomPadding = 0;

    // How far the column is dragged up, from 0 (top entry at the top).
    float scroll() const { return scroll_; }
    float contentHeight() const { return contentHeight_; }
    void layoutNow();

  protected:
    void onEnable() override { layoutNow(); }
    void onUpdate(const engine::FrameTime& time) override;

  private:
    float scrollBy(float dy) override;
    float maxScroll() const;

    float scroll_ = 0;
    float contentHeight_ = 0;
};

}  // namespace game
