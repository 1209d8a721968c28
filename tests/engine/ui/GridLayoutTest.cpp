/*
 * Checks where GridLayout puts its children and how many columns it makes. The test sets sizes and
 * flags, runs a frame so that the layout is applied, then measures each cell with cellCorner() in
 * the grid's own space.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayout.h"

namespace engine::test {
namespace {

class Grid : public UiFixture {
  protected:
    // The upper-left corner of a cell relative to the grid's upper-left corner, y down.
    Vec2 cellCorner(const Node* grid, const Node* cell) const {
        // The y axis points up in node space, so the upper-left corner of a cell is at c.y +
        // c.height. The last line flips the axis, so values grow downwards from the grid's top
        // edge.
        const Rect g = grid->localRect();
        const Rect c = cell->localRect();
        const Affine toGrid = grid->localToWorld().inverse() * cell->localToWorld();
        const Vec2 corner = toGrid.apply({c.x, c.y + c.height});
        return {corner.x - g.x, (g.y + g.height) - corner.y};
    }
};

TEST_F(Grid, FillsRowsFromTheUpperLeftWithSpacingAndPadding) {
    Node* gridNode = canvas("UI")->addChild("Grid");
    gridNode->setSize({700, 1000});
    auto* grid = gridNode->addComponent<GridLayout>();
    grid->setCellSize({200, 150});
    grid->setSpacing({20, 30});
    grid->setPadding({10, 5});
    std::vector<Node*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(gridNode->addChild("Cell" + std::to_string(i)));
        cells.back()->rect().pivot = {0.2f, 0.9f};  // any pivot lands in the same cell
    }
    // An inactive child takes no cell, so the later ones move up: cell 2 goes to the second
    // column, cell 3 to the third and cell 4 starts the next row.
    cells[1]->setActive(false);
    frame();

    EXPECT_EQ(grid->columnCount(), 3) << "(700 - 10 + 20) / 220 columns fit";
    // One step is 200 + 20 = 220 across and 150 + 30 = 180 down. From the padding of 10 and 5 this
    // gives x of 10, 230 and 450, and y of 5 and 185.
    const std::vector<std::pair<int, Vec2>> expected = {
        {0, {10, 5}}, {2, {230, 5}}, {3, {450, 5}}, {4, {10, 185}}};
    for (const auto& [index, corner] : expected) {
        const Vec2 got = cellCorner(gridNode, cells[static_cast<std::size_t>(index)]);
        EXPECT_NEAR(got.x, corner.x, 1e-3) << index;
        EXPECT_NEAR(got.y, corner.y, 1e-3) << index;
        EXPECT_EQ(cells[static_cast<std::size_t>(index)]->size(), (Vec2{200, 150}));
    }

    // In a single column the index is the row, so cell 1 is at 5 + 180 = 185 and cell 4 at 5 + 4 *
    // 180 = 725.
    grid->setColumns(1);
    cells[1]->setActive(true);
    frame();
    EXPECT_NEAR(cellCorner(gridNode, cells[1]).y, 185, 1e-3) << "shown again, it takes its place";
    EXPECT_NEAR(cellCorner(gridNode, cells[4]).y, 5 + 4 * 180, 1e-3);
}

}  // namespace
}  // namespace engine::test
