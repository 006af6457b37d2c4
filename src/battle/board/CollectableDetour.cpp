/*
 * Searches pairs of swaps for a collectable that falling alone cannot bring to an exit. For each
 * such collectable the outer search plays the allowed first swaps near it; on the board each one
 * leaves, the second search plays the swaps around the same spot and adds the follow-up step. The
 * boards are simulated and handed from one search to the next, and only the first swap of the
 * winning pair is returned.
 */
#include "battle/board/CollectableDetour.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "battle/board/CollectableFollowUp.h"

namespace {

bool isCell(const CUBELINEROWDATA& cell) {
    return cell.line >= 0 && cell.line < kBoardSize && cell.row >= 0 && cell.row < kBoardSize;
}

bool inReach(const CUBELINEROWDATA& cell, const CUBELINEROWDATA& around) {
    return std::abs(cell.line - around.line) <= CollectableDetour::kReach &&
           std::abs(cell.row - around.row) <= CollectableDetour::kReach;
}

using Visit = std::function<void(const CUBELINEROWDATA& moved, const CUBELINEROWDATA& other)>;

// Each swap of two cubes within reach of `around`, either cube moving, line by line.
void forSwapsAround(const SwapBoard& board, const CUBELINEROWDATA& around, const MoveSearch::CanSwap& canSwap,
                    const Visit& visit) {
    for (int line = around.line - CollectableDetour::kReach; line <= around.line + CollectableDetour::kReach; ++line) {
        for (int row = around.row - CollectableDetour::kReach; row <= around.row + CollectableDetour::kReach; ++row) {
            const CUBELINEROWDATA cell{line, row};
            if (!isCell(cell) || !board.at(cell).cube) continue;
            // Looking only right and down meets each pair once; both directions are then offered,
            // since canSwap may allow just one of them.
            for (const CUBELINEROWDATA& next : {CUBELINEROWDATA{line, row + 1}, CUBELINEROWDATA{line + 1, row}}) {
                if (!isCell(next) || !inReach(next, around) || !board.at(next).cube) continue;
                if (canSwap(next, cell)) visit(next, cell);
                if (canSwap(cell, next)) visit(cell, next);
            }
        }
    }
}

double collectableStep(const SwapOutcome& outcome) {
    return outcome.matched ? outcome.hitsOn(SwapSimulation::kCollectableGoal) : 0;
}

}  // namespace

// Its fall ends on a cell that is no exit: only swaps bring it across.
bool CollectableDetour::isStranded(const SwapBoard& board, const CUBELINEROWDATA& collectable) {
    CUBELINEROWDATA at = collectable;
    // The guard bounds the walk at one step per board cell, so a way that leads back on itself
    // ends too and counts as stranded.
    for (int guard = 0; guard < kBoardCells && !SwapSimulation::isExit(board, at); ++guard) {
        const CUBELINEROWDATA next = SwapSimulation::nextFallCell(board, at);
        if (next.line < 0) return true;
        at = next;
    }
    return !SwapSimulation::isExit(board, at);
}

double CollectableDetour::bestSecondSwap(const SwapBoard& after, const CUBELINEROWDATA& around,
                                         const MoveSearch::CanSwap& canSwap) {
    double best = 0;
    forSwapsAround(after, around, canSwap, [&](const CUBELINEROWDATA& moved, const CUBELINEROWDATA& other) {
        const SwapOutcome second = SwapSimulation::play(after, moved, other);
        if (!second.matched) return;
        // The second swap's own step and the follow-up are added: 1 cell now and 2 by the next
        // swap count as 3.
        best = std::max(best, collectableStep(second) + CollectableFollowUp::bestStep(second.after, canSwap));
    });
    return best;
}

RatedSwap CollectableDetour::best(const SwapBoard& board, const MoveSearch::CanSwap& canSwap) {
    RatedSwap best;
    for (int i = 0; i < kBoardCells; ++i) {
        const CUBELINEROWDATA collectable{i / kBoardSize, i % kBoardSize};
        if (!board.cells[i].cube || board.cells[i].type != CUBETYPE_COLLECTABLE || !isStranded(board, collectable)) continue;
        forSwapsAround(board, collectable, canSwap, [&](const CUBELINEROWDATA& moved, const CUBELINEROWDATA& other) {
            const SwapOutcome first = SwapSimulation::play(board, moved, other);
            if (!first.matched) return;
            // The second search stays centred on the collectable's starting cell, even if the
            // first swap has moved it.
            const double value = collectableStep(first) + bestSecondSwap(first.after, collectable, canSwap);
            // Strictly greater keeps the first swap found among equals, and a pair that gains
            // nothing is never returned.
            if (value > 0 && (!best.exists() || value > best.value)) best = {moved, other, value};
        });
    }
    return best;
}
