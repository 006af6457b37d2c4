/*
 * Picks random cubes for buffs in two ways. For a single neighbour, the caller ranks the cells
 * around a position, usually through rankOfCube, and drawNeighbour draws among the best rank only.
 * For several cubes, drawDifferent filters a list and draws without repeats. Nothing here changes
 * a cube or the board.
 */
#include "battle/buff/BuffTargetDraw.h"

#include <algorithm>

#include "app/ToolFunc.h"
#include "battle/BoardTypes.h"
#include "battle/CubeSprite.h"

namespace BuffTargetDraw {

namespace {

bool isHardOrCollectable(const CubeSprite* cube) {
    return cube->getCubeType() == CUBETYPE_SILVER || cube->getCubeType() == CUBETYPE_COLLECTABLE;
}

}  // namespace

int rankOfCube(const CubeSprite* cube, bool cellLetsCubesMove, bool buffOnCell) {
    // The null test comes first because the checks after it read the cube.
    if (!cube || isHardOrCollectable(cube) || !cellLetsCubesMove || buffOnCell) return kUnsuitable;
    switch (cube->getCubeKindAfterDismiss()) {
        case DISMISS_NORMAL: return kNormalCube;
        case DISMISS_SUPER: return kSuperCube;
        default: return kSpecialCube;
    }
}

CUBELINEROWDATA drawNeighbour(int line, int row, const std::function<int(int, int)>& rankAt) {
    std::vector<CUBELINEROWDATA> best;
    int bestRank = kUnsuitable;
    for (const CUBELINEROWDATA& cell : ToolFunc::getFourCubeAround(line, row)) {
        if (!ToolFunc::isLineRowOnBoardInGame(cell.line, cell.row)) continue;
        const int rank = rankAt(cell.line, cell.row);
        // Ranks 2, 3, 0, 3 in turn: the 2 starts the list, the first 3 clears it, the 0 is skipped
        // and the second 3 joins, so the draw is between two cells.
        if (rank == kUnsuitable || rank < bestRank) continue;
        if (rank > bestRank) best.clear();
        bestRank = rank;
        best.push_back(cell);
    }
    if (best.empty()) return {-1, -1};
    return best[ToolFunc::getRandomNum(static_cast<int>(best.size()))];
}

bool isNestTarget(const CubeSprite* cube, bool cellLetsCubesMove, bool heldByBuff) {
    // Unlike rankOfCube, this refuses a super cube outright instead of ranking it last.
    if (!cube || isHardOrCollectable(cube) || cube->getCubeKindAfterDismiss() == DISMISS_SUPER) return false;
    return !cube->isCubeInActionMode() && cellLetsCubesMove && !heldByBuff;
}

std::vector<CubeSprite*> drawDifferent(const std::vector<CubeSprite*>& cubes, std::size_t count,
                                       const std::function<bool(const CubeSprite*)>& fits) {
    std::vector<CubeSprite*> pool;
    std::copy_if(cubes.begin(), cubes.end(), std::back_inserter(pool), fits);
    const std::size_t picks = std::min(count, pool.size());
    // The first `picks` places of the pool become the drawn cubes, each taken from the rest.
    for (std::size_t i = 0; i < picks; ++i) {
        // With five cubes and two picks, i = 0 draws from all five and i = 1 from the four not yet
        // taken. Adding i keeps j off the places already filled, so no cube is drawn twice.
        const std::size_t j = i + static_cast<std::size_t>(ToolFunc::getRandomNum(static_cast<int>(pool.size() - i)));
        std::swap(pool[i], pool[j]);
    }
    pool.resize(picks);
    return pool;
}

}  // namespace BuffTargetDraw
