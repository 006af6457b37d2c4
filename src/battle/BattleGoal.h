#pragma once

#include <cstdint>
#include <map>
#include <string>

// The rules of a level's goal and of the display's counters, apart from any widget.
struct BattleGoal {
    // Goal kinds (AWARDTYPE): clear the targets; a score before the clock; a score within the moves.
    enum Kind { kClearTargets = 1, kScoreInTime = 2, kScoreInMoves = 3 };

    int kind = 0;
    int movesLeft = 0;
    uint64_t score = 0;
    uint32_t targetScore = 0;
    // Target id to remaining count.
    std::map<uint32_t, uint16_t> targets;

    // Kind 1: every count is 0 (also with no target); kind 2: score at least the target; kind 3:
    // no moves left and score strictly above the target; any other kind has no goal to miss.
    bool isReached() const;

    // "mm:ss"; the minutes have at least two digits (6000 s gives "100:00").
    static std::string clockText(uint32_t seconds);
    // Percent of the three-star score, truncated and capped at 100. A threshold of 0 counts as 1,
    // so any positive score fills the bar.
    static int progressPercent(uint64_t score, uint64_t threeStarScore);
};
