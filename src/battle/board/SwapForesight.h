#pragma once

#include <vector>

#include "base/CubeLineRowData.h"
#include "battle/board/SwapRating.h"
#include "battle/board/SwapSimulation.h"

// What a careful player weighs beyond a swap's own count, read once from the board the swaps
// start from. Venom spreads onto a neighbouring cube at the end of every move in which no venom
// was hit; once it takes the cells new cubes come in through, the board runs dry. A swap that hits
// venom stops that for the move, and matters most while venom stands beside such a cell.
// A special swap needs two specials side by side (or a super cube beside any cube); a swap that
// leaves such a pair sets up the next one.
class SwapForesight {
public:
    explicit SwapForesight(const SwapBoard& board);

    // 0 without a venom hit; else 1, or kEntryThreat while venom stands beside a free cell where
    // new cubes come in.
    double venomStopped(const SwapOutcome& outcome) const;

    static constexpr double kEntryThreat = 8;
    // The topmost cells of the columns that nothing above feeds, portal exits aside: new cubes
    // appear there.
    static std::vector<CUBELINEROWDATA> entryCells(const SwapBoard& board);

    // Whether two neighbouring cubes that can be moved stand on `after` whose swap counts for a
    // special swap the goal still needs.
    static bool specialSwapReady(const SwapBoard& after, const SwapGoal& goal);

private:
    std::vector<int> venomIds_;
    bool entryThreatened_ = false;
};
