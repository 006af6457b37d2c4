#pragma once

#include <vector>

#include "battle/board/MoveSearch.h"

// The reshuffle of a board without a move: the movable cubes are dealt onto their own cells in a
// random order until the board has a move. The deals are tried on the grid alone; the board then
// moves its cubes once, to the deal that worked.
class ReshufflePlanner {
public:
    // Deals tried before the board gives up as if no reshuffle were possible.
    static constexpr int kMaxDeals = 200;

    // Some kind occurs at least three times.
    static bool isLeast3CubesExist(const std::vector<int>& kinds);
    // One deal: a random remaining cube to a random remaining cell, until none remain. Answers,
    // for every cube index, the index of the cell it gets.
    static std::vector<int> deal(int count);

    // Deals the cubes on `cells` (their cells, in cube-list order) until the grid has a move.
    // Answers the winning deal, or an empty list when none was found within kMaxDeals.
    static std::vector<int> findDealWithMove(const SearchGrid& grid, const std::vector<CUBELINEROWDATA>& cells,
                                             const std::vector<CUBELINEROWDATA>& order,
                                             const MoveSearch::CanSwap& canSwap);
};
