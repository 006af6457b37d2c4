#include "battle/board/SwapForesight.h"

#include <algorithm>

#include "base/ToolFunc.h"
#include "battle/board/BoardRules.h"
#include "battle/buff/BuffTypes.h"

namespace {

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
        if (top >= kBoardSize) continue;
        const bool fedFromAbove =
            isOnBoard(board, top - 1, row - 1) || isOnBoard(board, top - 1, row) || isOnBoard(board, top - 1, row + 1);
        if (!fedFromAbove && !isPortalExit(board, {top, row})) entries.push_back({top, row});
    }
    return entries;
}

SwapForesight::SwapForesight(const SwapBoard& board) {
    std::vector<CUBELINEROWDATA> venomCells;
    for (int i = 0; i < kBoardCells; ++i) {
        const SwapCell& cell = board.cells[i];
        if (cell.buffType != BUFF_DUYE) continue;
        venomCells.push_back({i / kBoardSize, i % kBoardSize});
        if (std::find(venomIds_.begin(), venomIds_.end(), cell.buff) == venomIds_.end()) venomIds_.push_back(cell.buff);
    }
    if (venomCells.empty()) return;
    for (const CUBELINEROWDATA& entry : entryCells(board)) {
        if (board.at(entry).buffType != BUFF_NONE) continue;
        for (const CUBELINEROWDATA& next : ToolFunc::getFourCubeAround(entry.line, entry.row)) {
            entryThreatened_ = entryThreatened_ || std::find(venomCells.begin(), venomCells.end(), next) != venomCells.end();
        }
    }
}

double SwapForesight::venomStopped(const SwapOutcome& outcome) const {
    for (int id : venomIds_) {
        const auto found = outcome.hits.find(id);
        if (found != outcome.hits.end() && found->second > 0) return entryThreatened_ ? kEntryThreat : 1;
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
        for (const CUBELINEROWDATA& next : {CUBELINEROWDATA{line, row + 1}, CUBELINEROWDATA{line + 1, row}}) {
            if (next.line >= kBoardSize || next.row >= kBoardSize || !isMovable(after.at(next))) continue;
            const std::vector<int> targets = BoardRules::swapTargets(cell.form, after.at(next).form);
            if (std::any_of(targets.begin(), targets.end(), isNeeded)) return true;
        }
    }
    return false;
}
