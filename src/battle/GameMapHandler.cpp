/*
 * Joins the cell layer and the two ice layers into one set of answers for the board, and passes
 * each cleared cube on to the ice it affects. A move is allowed only when rails, cell layer and
 * the stack above agree. Each layer may be null: without cells there are no blocks to move to, and
 * without the upper layer there are no rails and nothing blocks.
 */
#include "battle/GameMapHandler.h"

#include "base/ToolFunc.h"
#include "battle/BlastReach.h"
#include "battle/CubeBlock.h"
#include "battle/CubeSprite.h"
#include "battle/GameMapBALayer.h"
#include "battle/GameMapLayer.h"

void GameMapHandler::setMapLayers(GameMapLayer* cells, GameMapBALayer* below, GameMapBALayer* above) {
    cells_ = cells;
    below_ = below;
    above_ = above;
}

engine::Vec2 GameMapHandler::getPosWithLineRow(int line, int row) const {
    return cells_ ? cells_->getPosWithLineRow(line, row) : engine::Vec2(-100, -100);
}

bool GameMapHandler::isCubeBlockExist(int line, int row) const { return cells_ && cells_->isCubeBlockExist(line, row); }

CubeBlock* GameMapHandler::getCubeBlockWithLineRow(int line, int row) const {
    return cells_ ? cells_->getCubeBlockWithLineRow(line, row) : nullptr;
}

int GameMapHandler::getLowestLineNumWithRow(int row) const {
    return cells_ ? cells_->getLowestLineNumWithRow(row) : -1;
}

int GameMapHandler::getHighestLineNumWithRow(int row) const {
    return cells_ ? cells_->getHighestLineNumWithRow(row) : kBoardSize;
}

bool GameMapHandler::isRailBetweenTwoCube(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const {
    return above_ && above_->isRailBetweenTwoCubes(a, b);
}

bool GameMapHandler::isRailBetweenDownCube(int line, int row) const {
    return isRailBetweenTwoCube({line, row}, {line + 1, row});
}

// side -1 for a down-left slide, +1 for a down-right one: a rail beside the cube stops it when
// a rail also lies below the cube or below the cell it passes.
bool GameMapHandler::railStopsSlide(int line, int row, int side) const {
    // Sliding from (3, 4) to (4, 3) with side -1, `beside` is the rail between (3, 4) and (3, 3),
    // `below` the one between (3, 4) and (4, 4), and `belowPassed` the one between (4, 4) and (4,
    // 3). A rail beside the cube alone doesn't stop it, because the way down and then across is
    // still open.
    const bool beside = isRailBetweenTwoCube({line, row}, {line, row + side});
    const bool below = isRailBetweenTwoCube({line, row}, {line + 1, row});
    const bool belowPassed = isRailBetweenTwoCube({line + 1, row}, {line + 1, row + side});
    return beside && (below || belowPassed);
}

bool GameMapHandler::isRailBetweenNextLeftCube(int line, int row) const { return railStopsSlide(line, row, -1); }

bool GameMapHandler::isRailBetweenNextRightCube(int line, int row) const { return railStopsSlide(line, row, 1); }

// ignoreRails drops only the rail test; a stack above the target cell can still refuse the cube.
NEXTBLOCKSTR GameMapHandler::getNextDownBlockWithLineRow(int line, int row, bool ignoreRails) const {
    if (!cells_ || (!ignoreRails && isRailBetweenDownCube(line, row))) return {};
    NEXTBLOCKSTR next = cells_->getNextDownBlockWithLineRow(line, row);
    // Only the block is cleared here, so the other fields keep what the cell layer filled in,
    // while a rail gives back a default value. Test `block` to learn whether the move is possible.
    if (next.block && above_ && !above_->isNextDownBlockCanMoveTo(line, row)) next.block = nullptr;
    return next;
}

NEXTBLOCKSTR GameMapHandler::getNextLeftBlockWithLineRow(int line, int row) const {
    // Slides have no way to ignore rails, unlike the move straight down.
    if (!cells_ || isRailBetweenNextLeftCube(line, row)) return {};
    NEXTBLOCKSTR next = cells_->getNextLeftBlockWithLineRow(line, row);
    if (next.block && above_ && !above_->isNextLeftBlockCanMoveTo(line, row)) next.block = nullptr;
    return next;
}

NEXTBLOCKSTR GameMapHandler::getNextRightBlockWithLineRow(int line, int row) const {
    if (!cells_ || isRailBetweenNextRightCube(line, row)) return {};
    NEXTBLOCKSTR next = cells_->getNextRightBlockWithLineRow(line, row);
    if (next.block && above_ && !above_->isNextRightBlockCanMoveTo(line, row)) next.block = nullptr;
    return next;
}

bool GameMapHandler::isBlockCanMove(int line, int row) const {
    return isCubeBlockExist(line, row) && (!above_ || above_->isBlockCanMoveTo(line, row));
}

// Not the plain opposite of isBlockCanMove: where no cell exists, both answer false. This one is
// true only for a real cell whose stack above refuses entry from above.
bool GameMapHandler::isNoMoveBlockHere(int line, int row) const {
    return isCubeBlockExist(line, row) && above_ && !above_->isBlockCanMoveTo(line, row);
}

// Scores only a lower stack whose type is ice at the moment of the call; another type, or no
// stack, gives 0.
int GameMapHandler::getIceScore(int line, int row) const {
    const CubeBlock* ice = below_ ? below_->getCubeBlockWithLineRow(line, row) : nullptr;
    return ice && ice->getBlockType() == CUBEBLOCK_ICE ? ice->getScore() : 0;
}

void GameMapHandler::hitAbove(int line, int row) const {
    if (CubeBlock* block = getBlockAbove(line, row)) block->runDismissAction();
}

// The cube must still hold its line and row when this is called, since the cells to hit are worked
// out from them. The ice under it is hit whatever cleared the cube.
void GameMapHandler::blocksplashed(CubeSprite* cube) const {
    if (!cube) return;
    const int line = cube->getLineNum(), row = cube->getRowNum();
    if (CubeBlock* ice = below_ ? below_->getCubeBlockWithLineRow(line, row) : nullptr) ice->runDismissAction();
    // Only a cube cleared by a match also hits the stacks above its four neighbours. The cells
    // from blastReach are hit for each way of clearing.
    if (cube->getDismissWay() == BLOCKSPLASHWAY_MATCH) {
        for (const CUBELINEROWDATA& cell : ToolFunc::getFourCubeAround(line, row)) hitAbove(cell.line, cell.row);
    }
    for (const CUBELINEROWDATA& cell : blastReach(*cube)) hitAbove(cell.line, cell.row);
}

// Reaches the two ice layers only; the cell layer is not touched here or in resetStatus.
void GameMapHandler::restoreStatus() const {
    if (below_) below_->restoreStatus();
    if (above_) above_->restoreStatus();
}

void GameMapHandler::resetStatus() const {
    if (below_) below_->resetStatus();
    if (above_) above_->resetStatus();
}

// Looks at the upper layer alone, so a point over nothing but lower ice gives null.
CubeBlock* GameMapHandler::isBlockContainsPoint(const engine::Vec2& point) const {
    return above_ ? above_->isBlockContainsPoint(point) : nullptr;
}

CubeBlock* GameMapHandler::getBlockAbove(int line, int row) const {
    return above_ ? above_->getCubeBlockWithLineRow(line, row) : nullptr;
}
