#pragma once

#include "battle/board/MoveSearch.h"
#include "battle/board/SwapRating.h"
#include "battle/board/SwapSimulation.h"

// Two swaps ahead for a collectable whose fall ends away from every exit, beside a hole or in a
// corner, where no single swap moves it: of the swaps within three cells of it, the one after which
// a second swap there (and the step that follows it, CollectableFollowUp) brings it nearest its
// exit. Asked only when no swap of the whole board brings a collectable nearer.
class CollectableDetour {
public:
    // How far around a stranded collectable the swaps are tried.
    static constexpr int kReach = 3;

    // The first swap of the best such pair, valued by how much nearer the pair and its follow-up
    // bring the collectable; none when no pair brings one nearer.
    static RatedSwap best(const SwapBoard& board, const MoveSearch::CanSwap& canSwap);

private:
    // How much nearer a collectable comes at best by one swap within reach of `around` and the
    // step that follows it.
    static double bestSecondSwap(const SwapBoard& after, const CUBELINEROWDATA& around, const MoveSearch::CanSwap& canSwap);
    static bool isStranded(const SwapBoard& board, const CUBELINEROWDATA& collectable);
};
