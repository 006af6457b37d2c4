#pragma once

#include <utility>
#include <vector>

#include "base/CubeLineRowData.h"
#include "battle/board/MoveSearch.h"
#include "battle/board/SwapRating.h"
#include "battle/board/SwapSimulation.h"

// What a careful player weighs beyond a swap's own count, read once from the board the swaps
// start from. Venom spreads onto a neighbouring cube at the end of every move in which no venom
// was hit; once it takes the cells new cubes come in through, the board runs dry. A swap that hits
// venom stops that for the move, and matters most while venom stands beside such a cell. A
// furball keeps the cube under it out of every run until hits drive it off, whatever the goal.
// A special swap needs two specials side by side (or a super cube beside any cube); a swap that
// leaves such a pair sets up the next one.
// The last few ice, items and buffs of a target often stand where no swap reaches them: where none
// does, the player weighs each swap with the best swap after it near them.
class SwapForesight {
public:
    static constexpr double kEntryThreat = 8;
    // A target with this many or fewer left counts as one of the last few.
    static constexpr int kLastFew = 2;
    // The highest rated swaps weighed with a second swap, and what one needed hit of it is worth.
    static constexpr std::size_t kFirstSwapsWeighed = 12;
    static constexpr double kNextHitWorth = 5;
    // A second swap reaches the last targets from this many cells away at most, in either direction.
    static constexpr int kNextSwapReach = 3;

    using Candidate = std::pair<RatedSwap, SwapBoard>;

    SwapForesight(const SwapBoard& board, const SwapGoal& goal);

    // 0 without a venom hit; else 1, or kEntryThreat while venom stands beside a free cell where
    // new cubes come in.
    double venomStopped(const SwapOutcome& outcome) const;
    // Hits on the furballs, which keep the cubes under them out of every run.
    double furballHits(const SwapOutcome& outcome) const;
    // The topmost cells of the columns that nothing above feeds, portal exits aside: new cubes
    // appear there.
    static std::vector<CUBELINEROWDATA> entryCells(const SwapBoard& board);

    // Whether two neighbouring cubes that can be moved stand on `after` whose swap counts for a
    // special swap the goal still needs.
    static bool specialSwapReady(const SwapBoard& after, const SwapGoal& goal);

    // Whether the last few of a target are left to weigh second swaps for.
    bool looksAhead() const { return !lastTargets_.empty(); }
    // Hits the swap makes on the targets still needed, each counted up to what is needed.
    static double neededHits(const SwapOutcome& outcome, const SwapGoal& goal);
    // The best of the highest rated first swaps, each with the board it leaves, counting the
    // needed hits of the best swap after it near the last targets; none when no such swap hits.
    RatedSwap bestWithNextSwap(std::vector<Candidate> candidates, const SwapGoal& goal,
                               const MoveSearch::CanSwap& canSwap) const;

private:
    double nextSwapHits(const SwapBoard& after, const SwapGoal& goal, const MoveSearch::CanSwap& canSwap) const;
    bool isNearLastTargets(const CUBELINEROWDATA& cell) const;

    std::vector<CUBELINEROWDATA> lastTargets_;
    std::vector<int> venomIds_;
    std::vector<int> furballIds_;
    bool entryThreatened_ = false;
};
