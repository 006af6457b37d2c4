/*
 * Finds the best single swap for the collectables on a board by playing candidates and comparing
 * the steps they yield. Candidates are gathered around each collectable and around the held way
 * below it, and each passes through one filter that drops cells off the board, cells without
 * cubes, repeated pairs and refused swaps. The result is 0 when no candidate matches.
 */
#include "battle/board/CollectableFollowUp.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "base/ToolFunc.h"

namespace {

bool isCell(const CUBELINEROWDATA& cell) {
    return cell.line >= 0 && cell.line < kBoardSize && cell.row >= 0 && cell.row < kBoardSize;
}

int index(const CUBELINEROWDATA& cell) { return cell.line * kBoardSize + cell.row; }

}  // namespace

std::vector<CUBELINEROWDATA> CollectableFollowUp::heldWayDown(const SwapBoard& board, const CUBELINEROWDATA& from) {
    std::vector<CUBELINEROWDATA> way;
    bool stopped = false;
    CUBELINEROWDATA at = from;
    for (int guard = 0; guard < kBoardCells && !SwapSimulation::isExit(board, at); ++guard) {
        at = SwapSimulation::nextFallCell(board, at);
        if (at.line < 0) return {};
        way.push_back(at);
        stopped = stopped || board.at(at).fixed;
    }
    // A way of one cell is the exit itself; a collectable already on an exit has an empty way and
    // gets nothing.
    return stopped || way.size() == 1 ? way : std::vector<CUBELINEROWDATA>{};
}

double CollectableFollowUp::bestStep(const SwapBoard& after, const MoveSearch::CanSwap& canSwap) {
    std::set<std::pair<int, int>> tried;
    double best = 0;
    // Each pair once: both of its cells are examined for runs whichever moves.
    auto tryPair = [&](const CUBELINEROWDATA& moved, const CUBELINEROWDATA& other) {
        // Candidates beside an edge may lie outside the board, so the cell checks have to come
        // before the board is read.
        if (!isCell(moved) || !isCell(other) || !after.at(moved).cube || !after.at(other).cube) return;
        // The ordered index pair makes (a, b) and (b, a) one key, and it is stored before canSwap
        // is asked.
        if (!tried.insert(std::minmax(index(moved), index(other))).second || !canSwap(moved, other)) return;
        const SwapOutcome step = SwapSimulation::play(after, moved, other);
        if (step.matched) best = std::max(best, step.hitsOn(SwapSimulation::kCollectableGoal));
    };
    for (int i = 0; i < kBoardCells; ++i) {
        if (!after.cells[i].cube || after.cells[i].type != CUBETYPE_COLLECTABLE) continue;
        const CUBELINEROWDATA collectable{i / kBoardSize, i % kBoardSize};
        for (const CUBELINEROWDATA& next : ToolFunc::getFourCubeAround(collectable.line, collectable.row)) {
            tryPair(next, collectable);
        }
        // A run through a cell of the way takes the cube on it or beside it.
        for (const CUBELINEROWDATA& way : heldWayDown(after, collectable)) {
            for (int side = -1; side <= 1; ++side) {
                const CUBELINEROWDATA cell{way.line, way.row + side};
                for (const CUBELINEROWDATA& next : ToolFunc::getFourCubeAround(cell.line, cell.row)) tryPair(next, cell);
            }
        }
    }
    return best;
}
