/*
 * Deals cubes to cells at random and keeps the first deal that leaves a possible move. Each deal
 * is tried on a copy of the grid, so the caller's board stays as it is until the caller applies
 * the returned indices. Trying stops after kMaxDeals.
 */
#include "battle/board/ReshufflePlanner.h"

#include <map>

#include "base/ToolFunc.h"

bool ReshufflePlanner::isLeast3CubesExist(const std::vector<int>& kinds) {
    std::map<int, int> counts;
    for (int kind : kinds) {
        if (++counts[kind] >= 3) return true;
    }
    return false;
}

std::vector<int> ReshufflePlanner::deal(int count) {
    std::vector<int> cubes, cells, dealt(count, -1);
    for (int i = 0; i < count; ++i) {
        cubes.push_back(i);
        cells.push_back(i);
    }
    while (!cubes.empty()) {
        const int cube = ToolFunc::getRandomNum(static_cast<int>(cubes.size()));
        const int cell = ToolFunc::getRandomNum(static_cast<int>(cells.size()));
        // Both picks are erased afterwards, so each cell is dealt exactly once and no -1 remains.
        dealt[cubes[cube]] = cells[cell];
        cubes.erase(cubes.begin() + cube);
        cells.erase(cells.begin() + cell);
    }
    return dealt;
}

std::vector<int> ReshufflePlanner::findDealWithMove(const SearchGrid& grid, const std::vector<CUBELINEROWDATA>& cells,
                                                    const std::vector<CUBELINEROWDATA>& order,
                                                    const MoveSearch::CanSwap& canSwap) {
    const int count = static_cast<int>(cells.size());
    for (int attempt = 0; attempt < kMaxDeals; ++attempt) {
        std::vector<int> dealt = deal(count);
        SearchGrid trial = grid;
        for (int i = 0; i < count; ++i) {
            const CUBELINEROWDATA& from = cells[i];
            const CUBELINEROWDATA& to = cells[dealt[i]];
            // Reads from grid, not from trial, whose cells earlier steps may have overwritten;
            // cubes that are not dealt stay where they were.
            trial[to.line * kBoardSize + to.row] = grid[from.line * kBoardSize + from.row];
        }
        if (MoveSearch(trial, canSwap).findMove(order).exists()) return dealt;
    }
    return {};
}
