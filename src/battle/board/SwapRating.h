#pragma once

#include <map>

#include "base/CubeLineRowData.h"
#include "battle/board/MoveSearch.h"
#include "battle/board/SwapSimulation.h"

// What the level still asks for: its goal kind (BattleGoal::Kind) and, for a level of targets,
// the count each target id still needs.
struct SwapGoal {
    int kind = 0;
    std::map<int, int> remaining;
};

// A swap and what it is worth; no swap when `from` is (-1, -1).
struct RatedSwap {
    CUBELINEROWDATA from{-1, -1};
    CUBELINEROWDATA to{-1, -1};
    double value = 0;
    bool exists() const { return from.line >= 0; }
};

// Rates swaps the way a careful player weighs them: cubes cleared, specials made (worth their
// later blasts), and above all what the swap does for the level's goal: the score on a score
// level, else the targets it reaches, each counted up to what is still needed. Lower swaps shake
// more of the board and win a tie. A swap that reaches all that is still asked for wins the level
// and beats any other. Where collectables must come down, a swap that sets up the next step of one
// counts part of that step (CollectableFollowUp), and where no swap brings one nearer, a collectable
// stranded away from the exits is helped two swaps ahead (CollectableDetour); while one is still
// to come, a swap whose new cubes come in near an exit brings it in nearer (CollectableArrival);
// where black furballs are left, a special made in reach of one counts part of its later blast;
// where venom is left, a swap that hits it keeps it from spreading; a hit on a furball frees the
// cube it holds; where special swaps are needed, a swap that leaves a pair for one counts part of
// it (SwapForesight).
class SwapRating {
public:
    static double rate(const SwapOutcome& outcome, const SwapGoal& goal, const CUBELINEROWDATA& from,
                       const CUBELINEROWDATA& to);
    // The best of every swap of neighbouring cubes that `canSwap` allows (it is asked with the
    // moved cube first) and that matches; the first found of equal ones, line by line, the right or
    // lower cube of a pair moving first. None when no swap matches. With the last few ice, items
    // or buffs of a target left and none in reach, the best swaps count the hits of a second swap
    // near them (SwapForesight).
    static RatedSwap best(const SwapBoard& board, const SwapGoal& goal, const MoveSearch::CanSwap& canSwap);

private:
    static double targetValue(const SwapOutcome& outcome, int id, int remaining);
    // How much of target `id` the swap reaches towards the goal's count.
    static double reached(const SwapOutcome& outcome, int id);
    // How many specials stand where their blast would reach a black furball, which matches beside
    // it do not hit: making one is worth part of its later blast.
    static int aimedSpecials(const SwapBoard& board);
};
