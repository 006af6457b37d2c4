/*
 * Judges swaps by what lies past their own count: venom, furballs, pairs for a special swap, and
 * the hits a second swap could add. The constructor reads the starting board once into lists of
 * ids and cells, and the rating methods then compare each played outcome with those lists, so one
 * object serves the swaps of one board and goal. The second swap is simulated on the board the
 * first one left.
 */
#include "battle/board/SwapForesight.h"

#include <algorithm>
#include <cstdlib>

#include "base/ToolFunc.h"
#include "battle/BattleGoal.h"
#include "battle/board/BoardRules.h"
#include "battle/buff/BuffTypes.h"

namespace {

// The bounds come first, so a neighbour beyond the edge, such as line -1, answers false instead of
// indexing outside the grid.
bool isOnBoard(const SwapBoard& board, int line, int row) {
    return line >= 0 && line < kBoardSize && row >= 0 && row < kBoardSize && board.at({line, row}).onBoard;
}

bool isMovable(const SwapCell& cell) { return cell.cube && !cell.matchForbidden && !cell.fixed; }

bool isPortalExit(const SwapBoard& board, const CUBELINEROWDATA& cell) {
    return std::any_of(board.cells.begin(), board.cells.end(), [&cell](const SwapCell& at) { return at.portalExit == cell; });
}

}  // namespace

std::vector<CUBELINEROWDATA> SwapForesight::entryCells(const SwapBoard& board) {
    std::vector<CUBELINEROWDATA> entries;
    for (int row = 0; row < kBoardSize; ++row) {
        int top = 0;
        while (top < kBoardSize && !board.at({top, row}).onBoard) ++top;
        // A column without a cell on the board has no entry.
        if (top >= kBoardSize) continue;
        const bool fedFromAbove =
            isOnBoard(board, top - 1, row - 1) || isOnBoard(board, top - 1, row) || isOnBoard(board, top - 1, row + 1);
        if (!fedFromAbove && !isPortalExit(board, {top, row})) entries.push_back({top, row});
    }
    return entries;
}

SwapForesight::SwapForesight(const SwapBoard& board, const SwapGoal& goal) {
    // The test for id >= 0 drops the -1 that marks an absent item, buff or ice. With kLastFew at
    // 2, counts of 1 and 2 pass, 0 and 3 do not.
    auto isLastFew = [&goal](int id) {
        const auto found = goal.remaining.find(id);
        return id >= 0 && found != goal.remaining.end() && found->second > 0 && found->second <= kLastFew;
    };
    if (goal.kind == BattleGoal::kClearTargets) {
        for (int i = 0; i < kBoardCells; ++i) {
            const SwapCell& cell = board.cells[i];
            // Ice needs a cube on it to count, because the simulation books an ice hit through the
            // cube cleared above it.
            if (isLastFew(cell.above) || isLastFew(cell.buff) || (cell.cube && isLastFew(cell.iceBelow))) {
                lastTargets_.push_back({i / kBoardSize, i % kBoardSize});
            }
        }
    }
    std::vector<CUBELINEROWDATA> venomCells;
    for (int i = 0; i < kBoardCells; ++i) {
        const SwapCell& cell = board.cells[i];
        // Each id is kept once, since hitsOn answers for the id as a whole; a second entry would
        // count the same hits twice.
        if (cell.buffType == BUFF_MAOQIU && std::find(furballIds_.begin(), furballIds_.end(), cell.buff) == furballIds_.end()) {
            furballIds_.push_back(cell.buff);
        }
        if (cell.buffType != BUFF_DUYE) continue;
        venomCells.push_back({i / kBoardSize, i % kBoardSize});
        if (std::find(venomIds_.begin(), venomIds_.end(), cell.buff) == venomIds_.end()) venomIds_.push_back(cell.buff);
    }
    // Without venom entryThreatened_ keeps its false.
    if (venomCells.empty()) return;
    for (const CUBELINEROWDATA& entry : entryCells(board)) {
        // An entry that already carries a buff, venom included, is not a free cell left to defend.
        if (board.at(entry).buffType != BUFF_NONE) continue;
        for (const CUBELINEROWDATA& next : ToolFunc::getFourCubeAround(entry.line, entry.row)) {
            entryThreatened_ = entryThreatened_ || std::find(venomCells.begin(), venomCells.end(), next) != venomCells.end();
        }
    }
}

double SwapForesight::furballHits(const SwapOutcome& outcome) const {
    double hits = 0;
    for (int id : furballIds_) hits += outcome.hitsOn(id);
    return hits;
}

// The answer does not grow with the number of hits, as one hit is enough to stop the spread.
// Beside a free entry SwapRating turns it into 8 * 8 = 64 points, elsewhere into 8.
double SwapForesight::venomStopped(const SwapOutcome& outcome) const {
    for (int id : venomIds_) {
        if (outcome.hitsOn(id) > 0) return entryThreatened_ ? kEntryThreat : 1;
    }
    return 0;
}

bool SwapForesight::specialSwapReady(const SwapBoard& after, const SwapGoal& goal) {
    auto isNeeded = [&goal](int id) {
        const auto found = goal.remaining.find(id);
        return found != goal.remaining.end() && found->second > 0;
    };
    for (int i = 0; i < kBoardCells; ++i) {
        const SwapCell& cell = after.cells[i];
        if (!isMovable(cell)) continue;
        const int line = i / kBoardSize, row = i % kBoardSize;
        // Looking right and down alone meets each neighbouring pair once.
        for (const CUBELINEROWDATA& next : {CUBELINEROWDATA{line, row + 1}, CUBELINEROWDATA{line + 1, row}}) {
            if (next.line >= kBoardSize || next.row >= kBoardSize || !isMovable(after.at(next))) continue;
            const std::vector<int> targets = BoardRules::swapTargets(cell.form, after.at(next).form);
            if (std::any_of(targets.begin(), targets.end(), isNeeded)) return true;
        }
    }
    return false;
}

double SwapForesight::neededHits(const SwapOutcome& outcome, const SwapGoal& goal) {
    double hits = 0;
    for (const auto& [id, remaining] : goal.remaining) {
        // With 2 left, 3 hits count as 2. Collectables are left out because their hits measure way
        // gained, not pieces taken.
        if (remaining > 0 && id != SwapSimulation::kCollectableGoal) hits += std::min(outcome.hitsOn(id), double(remaining));
    }
    return hits;
}

// Both distances are tested apart, so the reach is a square: a cell 3 lines and 3 columns away is
// still near, one 4 lines away is not.
bool SwapForesight::isNearLastTargets(const CUBELINEROWDATA& cell) const {
    return std::any_of(lastTargets_.begin(), lastTargets_.end(), [&cell](const CUBELINEROWDATA& target) {
        return std::abs(target.line - cell.line) <= kNextSwapReach && std::abs(target.row - cell.row) <= kNextSwapReach;
    });
}

double SwapForesight::nextSwapHits(const SwapBoard& after, const SwapGoal& goal, const MoveSearch::CanSwap& canSwap) const {
    double best = 0;
    for (int i = 0; i < kBoardCells; ++i) {
        const CUBELINEROWDATA cell{i / kBoardSize, i % kBoardSize};
        // Nearness is measured from the left or upper cube of the pair; its partner may stand one
        // cell further off.
        if (!after.cells[i].cube || !isNearLastTargets(cell)) continue;
        for (const CUBELINEROWDATA& next : {CUBELINEROWDATA{cell.line, cell.row + 1}, CUBELINEROWDATA{cell.line + 1, cell.row}}) {
            if (next.line >= kBoardSize || next.row >= kBoardSize || !after.at(next).cube) continue;
            // Both directions are tried, since canSwap is asked with the moved cube first and may
            // allow just one of them.
            for (const auto& [from, to] : {std::pair{next, cell}, std::pair{cell, next}}) {
                if (canSwap(from, to)) best = std::max(best, neededHits(SwapSimulation::play(after, from, to), goal));
            }
        }
    }
    return best;
}

RatedSwap SwapForesight::bestWithNextSwap(std::vector<Candidate> candidates, const SwapGoal& goal,
                                          const MoveSearch::CanSwap& canSwap) const {
    // The stable sort keeps swaps of equal value in the order they were found, so the choice stays
    // the same from run to run.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.first.value > b.first.value; });
    // Each first swap kept costs a simulation for every allowed swap near the targets, so the list
    // is cut before that work begins.
    if (candidates.size() > kFirstSwapsWeighed) candidates.resize(kFirstSwapsWeighed);
    RatedSwap best;
    for (const auto& [first, after] : candidates) {
        const double hits = nextSwapHits(after, goal, canSwap);
        const double value = first.value + hits * kNextHitWorth;
        // A first swap worth 10 with 2 needed hits after it makes 20 and beats one worth 14 with 1
        // hit, which makes 19. Without hits a swap is passed over, and an empty answer sends
        // SwapRating::best back to its own choice.
        if (hits > 0 && (!best.exists() || value > best.value)) best = {first.from, first.to, value};
    }
    return best;
}
