/*
 * Decides from the struct's counters whether a level's goal is met, and turns seconds and scores
 * into values for display.
 */
#include "battle/BattleGoal.h"

#include <algorithm>
#include <cstdio>

bool BattleGoal::isReached() const {
    switch (kind) {
        case kClearTargets:
            return std::all_of(targets.begin(), targets.end(), [](const auto& target) { return target.second == 0; });
        case kScoreInTime:
            return score >= targetScore;
        case kScoreInMoves:
            return movesLeft == 0 && score > targetScore;
        default:
            return true;
    }
}

std::string BattleGoal::clockText(uint32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    return text;
}

int BattleGoal::progressPercent(uint64_t score, uint64_t threeStarScore) {
    const uint64_t threshold = threeStarScore == 0 ? 1 : threeStarScore;
    // Multiplied before dividing, because whole-number division first would give 0 below the
    // threshold: 450 of 600 is 45000 / 600 = 75.
    return static_cast<int>(std::min<uint64_t>(score * 100 / threshold, 100));
}
