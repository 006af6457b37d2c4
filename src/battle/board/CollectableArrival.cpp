/*
 * Weighs a swap by where its new cubes would let a collectable in: the average way to an exit from
 * the columns' top cells is the yardstick, and each empty cell adds its difference from it,
 * weighted by chance.
 */
#include "battle/board/CollectableArrival.h"

int CollectableArrival::onBoard(const SwapBoard& board) {
    int count = 0;
    for (const SwapCell& cell : board.cells) count += cell.cube && cell.type == CUBETYPE_COLLECTABLE;
    return count;
}

double CollectableArrival::averageArrival(const SwapBoard& board) {
    double sum = 0;
    int columns = 0;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int line = 0; line < kBoardSize; ++line) {
            if (!board.at({line, row}).onBoard) continue;
            sum += SwapSimulation::wayLeft(board, {line, row});
            ++columns;
            break;
        }
    }
    return columns == 0 ? 0 : sum / columns;
}

double CollectableArrival::cellsSaved(const SwapBoard& after) {
    const double average = averageArrival(after);
    double saved = 0;
    double notYet = 1;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int line = kBoardSize - 1; line >= 0; --line) {
            const SwapCell& cell = after.at({line, row});
            if (!cell.onBoard || cell.cube) continue;
            // With an average of 6 and empty cells at ways 2 and 3, the draws add 0.2 x 4 and 0.8
            // x 0.2 x 3, together 1.28.
            saved += notYet * kChance * (average - SwapSimulation::wayLeft(after, {line, row}));
            notYet *= 1 - kChance;
        }
    }
    return saved;
}
