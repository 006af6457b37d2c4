/*
 * Turns the live cubes into a plain grid of values, lets MoveSearch look for a swap on it, and
 * uses the answer for hints and reshuffles. isCanDismissCubeExist reports whether a move is left
 * and can point it out. resetAllCubePlace has deals of the movable cubes tested on grid copies and
 * touches the cubes themselves only once a deal is accepted.
 */
#include "battle/CubeSprite.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/board/BoardCells.h"
#include "battle/board/GameLayer.h"
#include "battle/board/MoveSearch.h"
#include "battle/board/ReshufflePlanner.h"

namespace {

bool isSearchable(const CUBELINEROWDATA& cell) {
    return cell.line >= 0 && cell.line < kBoardSize && cell.row >= 0 && cell.row < kBoardSize;
}

}  // namespace

SearchGrid GameLayer::searchGrid() const {
    SearchGrid grid{};
    for (const CubeSprite* cube : cubeVec_) {
        const CUBELINEROWDATA cell{cube->getLineNum(), cube->getRowNum()};
        // The cell becomes an array index below, so a cube outside the board is left out; cells
        // without a cube keep the default, absent entry.
        if (!isSearchable(cell)) continue;
        grid[cell.line * kBoardSize + cell.row] = {true, cube->getCubeKind(), cube->getCubeType(),
                                                   isMatchForbidden(cube)};
    }
    return grid;
}

std::vector<CUBELINEROWDATA> GameLayer::cubeCellsInListOrder() const {
    std::vector<CUBELINEROWDATA> cells;
    for (const CubeSprite* cube : cubeVec_) cells.push_back({cube->getLineNum(), cube->getRowNum()});
    return cells;
}

// Deals keep every cell occupied, so the cubes standing there now answer for the cells.
MoveSearch::CanSwap GameLayer::swapTest() const {
    // The test holds this and reads the cubes and cells_ at each call, so it must not outlive the
    // layer.
    return [this](const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) {
        CubeSprite* cubeA = getCubeWithLineRow(a.line, a.row);
        CubeSprite* cubeB = getCubeWithLineRow(b.line, b.row);
        return cubeA && cubeB && cells_ && isTwoCubeCanSwap(cubeA, cubeB);
    };
}

FoundMove GameLayer::findPossibleMove() const {
    // MoveSearch keeps a reference to the grid, so the grid needs a name and has to live until the
    // search returns.
    const SearchGrid grid = searchGrid();
    return MoveSearch(grid, swapTest()).findMove(cubeCellsInListOrder());
}

FoundMove GameLayer::findPossibleMove(const MoveSearch::CanSwap& allowed) const {
    const SearchGrid grid = searchGrid();
    const MoveSearch::CanSwap rules = swapTest();
    const MoveSearch::CanSwap both = [&](const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) {
        return rules(a, b) && allowed(a, b);
    };
    return MoveSearch(grid, both).findMove(cubeCellsInListOrder());
}

bool GameLayer::isCanDismissCubeExist(bool show) {
    // While a guide exists the answer is true without a search, and no hint is shown.
    if (NewbieGuideMgr::Instance()->isGuideExist()) return true;
    if (show) stopRemind();
    const FoundMove found = findPossibleMove();
    if (show) {
        for (const CUBELINEROWDATA& cell : found.hint) {
            if (CubeSprite* cube = getCubeWithLineRow(cell.line, cell.row)) {
                cube->showPointOutAction();
                remindVec_.push_back(cube);
            }
        }
    }
    return found.exists();
}

// A cube refused here keeps its cell, and that cell is not dealt to another cube.
bool GameLayer::isMovableForReshuffle(const CubeSprite* cube) const {
    const int type = cube->getCubeType();
    return !isHeldByMapItem(cube) && cube->getCubeKindAfterDismiss() != DISMISS_SUPER && !isPinned(cube) &&
           type != CUBETYPE_SILVER && type != CUBETYPE_COLLECTABLE && type != CUBETYPE_GIFTBOX;
}

bool GameLayer::isLeast3CubesExist(const std::vector<CubeSprite*>& cubes) const {
    std::vector<int> kinds;
    for (const CubeSprite* cube : cubes) kinds.push_back(cube->getCubeKind());
    return ReshufflePlanner::isLeast3CubesExist(kinds);
}

bool GameLayer::isStandingCell(int line, int row) const {
    return cells_ && cells_->isCubeBlockExist(line, row) && !cells_->isNoMoveBlockHere(line, row) &&
           !cells_->isNoMoveBuffExist(line, row);
}

bool GameLayer::is3Pos1by1() const {
    static const CUBELINEROWDATA kDirections[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const CubeSprite* cube : cubeVec_) {
        const int line = cube->getLineNum(), row = cube->getRowNum();
        // The cube's cell is taken as one end of three: from (4, 2) the direction {0, 1} tests (4,
        // 2), (4, 3) and (4, 4).
        for (const CUBELINEROWDATA& d : kDirections) {
            if (isStandingCell(line, row) && isStandingCell(line + d.line, row + d.row) &&
                isStandingCell(line + 2 * d.line, row + 2 * d.row)) {
                return true;
            }
        }
    }
    return false;
}

bool GameLayer::resetAllCubePlace() {
    stopRemind();
    std::vector<CubeSprite*> movable;
    std::vector<CUBELINEROWDATA> places;
    for (CubeSprite* cube : cubeVec_) {
        if (!isMovableForReshuffle(cube)) continue;
        movable.push_back(cube);
        places.push_back({cube->getLineNum(), cube->getRowNum()});
    }
    std::vector<int> dealt;
    // Both tests are cheap and can spare a full round of trial deals. They also ensure at least
    // three movable cubes, so an empty answer from the planner can only mean that no deal was
    // found.
    if (isLeast3CubesExist(movable) && is3Pos1by1()) {
        dealt = ReshufflePlanner::findDealWithMove(searchGrid(), places, cubeCellsInListOrder(), swapTest());
    }
    if (dealt.empty()) {
        // Only the first board without a possible deal ends the level.
        if (!reshuffleFailureEndsLevel_) return false;
        // Cleared before the notification, so a reset reached from inside it cannot end the level
        // again.
        reshuffleFailureEndsLevel_ = false;
        onGameOverNotifi(nullptr);
        return false;
    }
    for (std::size_t i = 0; i < movable.size(); ++i) {
        // places still holds the cells from before the move, so earlier steps cannot disturb later
        // ones. With dealt {2, 0, 1}, cube 0 goes to places[2], cube 1 to places[0] and cube 2 to
        // places[1].
        const CUBELINEROWDATA& to = places[dealt[i]];
        const engine::Vec2 centre = getPositionLineRow(to.line, to.row);
        movable[i]->setLineAndRow(to.line, to.row);
        movable[i]->setCubeOriPos(centre);
        movable[i]->moveToResetPosition(centre);
    }
    setAllCubeComIndex();
    sortCubeVec();
    return true;
}
