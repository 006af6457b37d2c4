/*
 * Builds plain copies of a running battle, so that swaps can be tried without touching the live
 * layers. readBoard walks the grid once and joins in one cell what the board, its cells, the map
 * layers and the buff handler tell of that place; readGoal copies the goal's kind and its open
 * counts. Both answer by value and keep nothing between calls.
 */
#include "battle/board/SwapBoardReader.h"

#include "battle/CubeBlock.h"
#include "battle/CubeSprite.h"
#include "battle/GameBuffHandler.h"
#include "battle/GameMapBALayer.h"
#include "battle/GameMapHandler.h"
#include "battle/GameMenuLayer.h"
#include "battle/board/BoardCells.h"
#include "battle/board/GameLayer.h"
#include "battle/buff/CubeBuff.h"

namespace {

// An id of -1 stands for nothing there; the simulation and the foresight skip negative ids.
int topItemId(const CubeBlock* block) { return block ? block->getBlockId() : -1; }

// The ice below the cube, and the map item above the cell that hits can break (rails cannot).
int iceBelow(int line, int row) {
    const GameMapBALayer* below = GameMapHandler::getInstance()->getBelowLayer();
    const CubeBlock* ice = below ? below->getCubeBlockWithLineRow(line, row) : nullptr;
    return ice && ice->getBlockType() == CUBEBLOCK_ICE ? topItemId(ice) : -1;
}

int itemAbove(int line, int row) {
    const CubeBlock* block = GameMapHandler::getInstance()->getBlockAbove(line, row);
    return block && block->getBlockType() != CUBEBLOCK_RAIL ? topItemId(block) : -1;
}

}  // namespace

namespace SwapBoardReader {

SwapBoard readBoard(const GameLayer& board) {
    SwapBoard copy;
    const BoardCells* cells = board.getBoardCells();
    // Without cells the caller gets a board of default values.
    if (!cells) return copy;
    for (int line = 0; line < kBoardSize; ++line) {
        for (int row = 0; row < kBoardSize; ++row) {
            SwapCell& cell = copy.at({line, row});
            cell.onBoard = cells->isCubeBlockExist(line, row);
            if (const CubeSprite* cube = board.getCubeWithLineRow(line, row)) {
                cell.cube = true;
                cell.kind = cube->getCubeKind();
                cell.form = cube->getCubeKindAfterDismiss();
                cell.type = cube->getCubeType();
            }
            cell.matchForbidden = cells->isDismissRestrictBuffExist(line, row);
            cell.held = cells->isNoMoveBlockHere(line, row);
            // A held cell is also fixed, but a fixed one need not be held: once a vine is cut,
            // SwapSimulation::fall sets fixed back to held.
            cell.fixed = cell.held || cells->isNoMoveBuffExist(line, row) || cells->isManTengHere(line, row);
            cell.iceBelow = iceBelow(line, row);
            cell.above = itemAbove(line, row);
            cell.portalExit = cells->getBottomCSMWithLineRow(line, row);
            if (const CubeBuff* buff = GameBuffHandler::getInstance()->getCubeBuff(line, row)) {
                cell.buff = buff->getBuffId();
                cell.buffType = buff->getBuffType();
                // The size is tested first, so back() is not asked of an empty list. A buff with
                // two items left is not in its last stage yet.
                cell.buffLastStage = buff->getItems().size() == 1 && isLastStage(buff->getItems().back());
            }
        }
    }
    copy.exits = board.getExitCells();
    return copy;
}

SwapGoal readGoal(const GameMenuLayer& display) {
    SwapGoal goal;
    goal.kind = display.getGoalKind();
    for (const auto& target : display.getTargetMap()) {
        // Counts are copied as they stand, so whoever reads the goal tests them for being above
        // zero.
        goal.remaining[static_cast<int>(target.first)] = display.getRemainingCount(target.first);
    }
    return goal;
}

}  // namespace SwapBoardReader
