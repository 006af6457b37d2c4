/*
 * Fills one ice layer from the level's data and answers whether a cube may enter a cell or cross
 * between two cells. The stacks are kept in grid_, which the queries read through canEnter for
 * stacks and hasRail for rails. Stacks take their positions from GameMapHandler, so its cell layer
 * must be set before this layer is created.
 */
#include "battle/GameMapBALayer.h"

#include "base/ToolFunc.h"
#include "battle/CubeBlock.h"
#include "battle/GameMapHandler.h"
#include "data/LevelCell.h"
#include "data/LevelGridModels.h"

GameMapBALayer* GameMapBALayer::create(int level, MAPDATAKIND kind) {
    return engine::createAndInit<GameMapBALayer>(level, kind);
}

bool GameMapBALayer::init(int level, MAPDATAKIND kind) {
    if (!initForLevel(level)) return false;
    // The kind must be set before the map is built, since it chooses the data model.
    kind_ = kind;
    addMapWithData();
    return true;
}

void GameMapBALayer::addMapWithData() {
    const LevelGridMap& grid = kind_ == MAPDATA_ICE_ABOVE
                                   ? static_cast<const LevelGridMap&>(*CheckPointDataAboveModel::getInstance())
                                   : static_cast<const LevelGridMap&>(*CheckPointDataBelowModel::getInstance());
    // The full screen width: ice is drawn a little larger than the cells.
    scale_ = cellScaleFor(visibleSize_.width);
    forEachCell(grid.getDataWithCheckPointNum(level_), [this](int line, int row, const std::string& text) {
        // Empty cells and texts that give no block leave no entry in the grid, and canEnter treats
        // such a cell as open.
        if (LevelCell::isEmpty(text)) return;
        CubeBlock* block = BlockGrid::makeBlock(text, scale_, false);
        if (!block) return;
        // Without a cell layer in the handler, each stack would land at (-100, -100).
        block->setPosition(GameMapHandler::getInstance()->getPosWithLineRow(line, row));
        addChild(block);
        grid_.add(block, line, row);
    });
}

// A cell off the board refuses, a cell without a stack accepts, and otherwise the stack decides by
// the side the cube comes from.
bool GameMapBALayer::canEnter(int line, int row, GOTOFROM from) const {
    if (!ToolFunc::isLineRowOnBoardInGame(line, row)) return false;
    const CubeBlock* block = grid_.at(line, row);
    return !block || block->isBlockCanMoveTo(from);
}

bool GameMapBALayer::isBlockCanMoveTo(int line, int row) const { return canEnter(line, row, GOTOFROM_ABOVE); }

bool GameMapBALayer::isNextDownBlockCanMoveTo(int line, int row) const {
    return canEnter(line + 1, row, GOTOFROM_ABOVE);
}

// The side is named as seen from the cell entered: a cube at (3, 4) sliding to (4, 3) arrives
// there from the upper right.
bool GameMapBALayer::isNextLeftBlockCanMoveTo(int line, int row) const {
    return canEnter(line + 1, row - 1, GOTOFROM_UPPER_RIGHT);
}

bool GameMapBALayer::isNextRightBlockCanMoveTo(int line, int row) const {
    return canEnter(line + 1, row + 1, GOTOFROM_UPPER_LEFT);
}

bool GameMapBALayer::hasRail(const CUBELINEROWDATA& cell, RAILDIRECTION side) const {
    const CubeBlock* block = grid_.at(cell.line, cell.row);
    return block && block->containsRailWithDirec(side);
}

// For (2, 3) and (2, 4) it checks the right side of the first and the left side of the second;
// swapping the arguments gives the same answer. The cells are taken to be neighbours, as distance
// isn't checked. The same cell twice, or two cells differing in both line and row, give false.
bool GameMapBALayer::isRailBetweenTwoCubes(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const {
    if (a.line == b.line) {
        if (a.row < b.row) return hasRail(a, RAIL_RIGHT) || hasRail(b, RAIL_LEFT);
        if (a.row > b.row) return hasRail(a, RAIL_LEFT) || hasRail(b, RAIL_RIGHT);
        return false;
    }
    if (a.row == b.row) {
        if (a.line < b.line) return hasRail(a, RAIL_BOTTOM) || hasRail(b, RAIL_TOP);
        return hasRail(a, RAIL_TOP) || hasRail(b, RAIL_BOTTOM);
    }
    return false;
}

CubeBlock* GameMapBALayer::isBlockContainsPoint(const engine::Vec2& point) const {
    for (CubeBlock* block : grid_.blocks()) {
        if (block->containsPoint(point)) return block;
    }
    return nullptr;
}
