#pragma once

#include <array>
#include <functional>
#include <vector>

#include "base/CubeLineRowData.h"

// What the move search needs to know of the cube on one cell.
struct SearchCube {
    bool present = false;
    int kind = -1;
    int type = -1;                // CUBETYPE
    bool matchForbidden = false;  // a buff keeps it from being matched
};

using SearchGrid = std::array<SearchCube, kBoardCells>;

// A move found: the three cubes of the hint, and the swap that lines them up (the third cube
// and the cube beside the pair or the gap).
struct FoundMove {
    std::vector<CUBELINEROWDATA> hint;
    CUBELINEROWDATA from{-1, -1};
    CUBELINEROWDATA to{-1, -1};
    bool exists() const { return !hint.empty(); }
};

// Finds a swap that makes a run of three equal kinds: first two equal neighbours with a third
// cube one swap away from either end, then two equal cubes one cell apart with a third beside the
// gap. Swaps that only combine special cubes do not count. Answers the three cubes of the hint.
class MoveSearch {
public:
    enum Direction { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
    // Whether the cubes on the two neighbouring cells may change places.
    using CanSwap = std::function<bool(const CUBELINEROWDATA&, const CUBELINEROWDATA&)>;

    MoveSearch(const SearchGrid& grid, CanSwap canSwap) : grid_(grid), canSwap_(std::move(canSwap)) {}

    // `order` lists the cubes' cells in cube-list order.
    FoundMove findMove(const std::vector<CUBELINEROWDATA>& order) const;
    FoundMove findPairMove(const std::vector<CUBELINEROWDATA>& order) const;
    FoundMove findGapMove(const std::vector<CUBELINEROWDATA>& order) const;
    // The third cube for a pair of `kind` ending at (line, row): a cube of that kind that can be
    // swapped into the cell next to it in `direction`.
    bool checkArroundForRemind(int line, int row, int kind, Direction direction, CUBELINEROWDATA& third) const;

private:
    const SearchCube* at(int line, int row) const;
    bool isRunPartner(const SearchCube& examined, int line, int row) const;
    // The one run partner of a cube whose count along the axis is exactly two, else (-1, -1).
    CUBELINEROWDATA pairPartner(const CUBELINEROWDATA& cell, bool alongLine) const;
    bool isKindThatCanSwapInto(int line, int row, int kind, const CUBELINEROWDATA& gap) const;
    bool tryPair(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b, FoundMove& found) const;

    const SearchGrid& grid_;
    CanSwap canSwap_;
};
