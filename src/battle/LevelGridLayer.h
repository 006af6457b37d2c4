#pragma once

#include <string>
#include <vector>

#include "app/BasicLayer.h"
#include "base/CubeLineRowData.h"
#include "data/LevelCell.h"

// A board layer built from one of the level's cell grids: the cell, ice, buff and portal layers.
// It holds the level and the visible rectangle and walks the grid's cells; each layer decides
// what a cell text puts on its cell.
class LevelGridLayer : public BasicLayer {
protected:
    // The part of every layer's init before its cells: the level and the visible rectangle.
    bool initForLevel(int level);

    // The scale at which kBoardSize cell pictures fill `boardWidth`; 1 without a cell picture.
    static float cellScaleFor(float boardWidth);

    // Calls `addCell(line, row, cellText)` for each of the kBoardCells cells of a level text,
    // line-major; cells the text lacks read "0".
    template <class AddCell>
    static void forEachCell(const std::string& levelText, AddCell&& addCell) {
        const std::vector<std::string> cells = LevelCell::cellsOf(levelText);
        for (int index = 0; index < kBoardCells; ++index) {
            addCell(index / kBoardSize, index % kBoardSize, cells[static_cast<std::size_t>(index)]);
        }
    }

    int level_ = 0;
    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    float scale_ = 1.f;
};
