#pragma once

#include "battle/board/SwapSimulation.h"

// Where a collectable still to come enters the board: the board draws each new cube in turn,
// column by column from the left and in each column from its lowest empty cell up, and each draw
// may bring the collectable. A swap whose new cubes' cells lie where the way to an exit is short
// brings it in nearer.
class CollectableArrival {
public:
    // The chance of one draw bringing the collectable, as the levels set it.
    static constexpr double kChance = 0.2;

    // How many cells of the way nearer its exit the next collectable is expected to arrive on the
    // board a swap leaves (new cubes' cells empty) than on the top cell of an average column.
    static double cellsSaved(const SwapBoard& after);
    static int onBoard(const SwapBoard& board);

private:
    static double averageArrival(const SwapBoard& board);
};
