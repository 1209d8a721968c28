#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Lays the node's switched-on children out in a grid of equal cells, row by row from the
// upper-left corner: cellSize each, spacing between them, padding (left, top) from the
// node's upper-left corner. With columns 0 as many columns fit as the node's width allows.
// It lays out when enabled and every frame, so children added or shown meanwhile find their
// place; layoutNow() does it at once.
class GridLayout : public Component {
    ENGINE_COMPONENT(GridLayout)
  public:
    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 size) { cellSize_ = size; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 spacing) { spacing_ = spacing; }
    Vec2 padding() const { return padding_; }
    void setPadding(Vec2 padding) { padding_ = padding; }
    int columns() const { return columns_; }
    void setColumns(int columns) { columns_ = columns; }

    // The number of columns used now.
    int columnCount() const;
    void layoutNow();

  protected:
    void onEnable() override { layoutNow(); }
    void onUpdate(const FrameTime&) override { layoutNow(); }

  private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Vec2 padding_{};
    int columns_ = 0;
};

}  // namespace engine
