#pragma once

#include <vector>

#include "battle/board/MoveSearch.h"
#include "battle/board/SwapSimulation.h"

// The step a collectable can take by the next swap on the board a swap leaves: a swap with one of
// its neighbours that takes it across or down, and, where its way down to an exit is stopped by
// a cell that holds its cube (a vine), a swap on or beside that way that clears it.
class CollectableFollowUp {
public:
    // How much nearer its exit a collectable comes at best by one such swap that `canSwap` allows.
    static double bestStep(const SwapBoard& after, const MoveSearch::CanSwap& canSwap);

private:
    // The cells a collectable on `from` falls through to an exit; empty when its fall ends
    // elsewhere or nothing on the way stops it.
    static std::vector<CUBELINEROWDATA> stoppedWayDown(const SwapBoard& board, const CUBELINEROWDATA& from);
};
