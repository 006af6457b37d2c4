#pragma once

#include <vector>

#include "battle/board/MoveSearch.h"
#include "battle/board/SwapSimulation.h"

// The step a collectable can take by the next swap on the board a swap leaves: a swap with one of
// its neighbours that takes it across or down, and, where its way down to an exit is held up, a
// swap on or beside that way that clears it: the way is held by a cell that holds its cube (a
// vine), or by the cube on the exit right under the collectable, which only a run along the
// bottom line or a blast takes away.
class CollectableFollowUp {
public:
    // How much nearer its exit a collectable comes at best by one such swap that `canSwap` allows.
    static double bestStep(const SwapBoard& after, const MoveSearch::CanSwap& canSwap);

private:
    // The cells a collectable on `from` falls through to an exit; empty when its fall ends
    // elsewhere, or when the way is longer than the exit alone and no vine on it stops the fall.
    static std::vector<CUBELINEROWDATA> heldWayDown(const SwapBoard& board, const CUBELINEROWDATA& from);
};
