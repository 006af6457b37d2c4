/*
 * Answers which cube stands on a cell from a table of the board, so that repeated lookups need not
 * scan the cube list. A lookup refreshes an outdated table first; cubes off the board leave just a
 * flag, which decides whether a scan is worth doing.
 */
#include "battle/board/CubeCellIndex.h"

#include "battle/CubeSprite.h"

namespace {

bool onBoard(int line, int row) { return line >= 0 && line < kBoardSize && row >= 0 && row < kBoardSize; }

}  // namespace

CubeSprite* CubeCellIndex::find(const std::vector<CubeSprite*>& cubes, int line, int row) {
    if (cubes.empty() || cubes.size() > static_cast<std::size_t>(kBoardCells)) return nullptr;
    if (stale_ || cellRevision_ != CubeSprite::getCellRevision()) rebuild(cubes);
    if (onBoard(line, row)) return cells_[line * kBoardSize + row];
    // Off the board only a cube waiting above it can stand, which the index does not hold.
    if (!anyOffBoard_) return nullptr;
    for (CubeSprite* cube : cubes) {
        if (cube->getLineNum() == line && cube->getRowNum() == row) return cube;
    }
    return nullptr;
}

void CubeCellIndex::rebuild(const std::vector<CubeSprite*>& cubes) {
    cells_.fill(nullptr);
    anyOffBoard_ = false;
    for (CubeSprite* cube : cubes) {
        const int line = cube->getLineNum();
        const int row = cube->getRowNum();
        if (!onBoard(line, row)) {
            anyOffBoard_ = true;
            continue;
        }
        CubeSprite*& cell = cells_[line * kBoardSize + row];
        if (!cell) cell = cube;
    }
    stale_ = false;
    cellRevision_ = CubeSprite::getCellRevision();
}
