/*
 * Checks the rules that decide whether a battle is won, and the clock text and progress
 * percentage, using plain values without a scene.
 */
#include <gtest/gtest.h>

#include "battle/BattleGoal.h"

namespace {

struct GoalCase {
    const char* what;
    BattleGoal goal;
    bool reached;
};

// Fills one goal for the table below; without the last argument the goal has no targets.
BattleGoal goal(int kind, int movesLeft, uint64_t score, uint32_t targetScore, std::map<uint32_t, uint16_t> targets = {}) {
    BattleGoal g;
    g.kind = kind;
    g.movesLeft = movesLeft;
    g.score = score;
    g.targetScore = targetScore;
    g.targets = std::move(targets);
    return g;
}

// Kind 1 needs every count at 0, so an empty list is reached at once. Kind 2 accepts a score equal
// to the target, while kind 3 needs a higher one and no moves left. Other kinds count as reached.
const GoalCase kGoalCases[] = {
    {"targets: all counts 0", goal(1, 5, 0, 0, {{201, 0}, {202, 0}}), true},
    {"targets: one count left", goal(1, 5, 9999, 0, {{201, 0}, {202, 1}}), false},
    {"targets: no target at all", goal(1, 5, 0, 0), true},
    {"clock: score equal to the target", goal(2, 0, 5000, 5000), true},
    {"clock: score one below", goal(2, 0, 4999, 5000), false},
    {"moves: none left, score above", goal(3, 0, 5001, 5000), true},
    {"moves: none left, score equal", goal(3, 0, 5000, 5000), false},
    {"moves: score above with a move left", goal(3, 1, 9000, 5000), false},
    {"no goal kind 0", goal(0, 3, 0, 0), true},
    {"no goal kind 7", goal(7, 0, 0, 100), true},
};

TEST(BattleGoalTest, GoalTestOfEveryKind) {
    for (const GoalCase& c : kGoalCases) EXPECT_EQ(c.goal.isReached(), c.reached) << c.what;
}

TEST(BattleGoalTest, ClockTextInMinutesAndSeconds) {
    // Minutes are padded to two digits but not cut: 6000 seconds give 100 minutes.
    const std::pair<uint32_t, const char*> cases[] = {{90, "01:30"}, {599, "09:59"}, {600, "10:00"}, {6000, "100:00"}, {0, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(BattleGoal::clockText(c.first), c.second) << c.first;
}

TEST(BattleGoalTest, ProgressIsCappedAndAThresholdOfZeroCountsAsOne) {
    // The percentage is rounded down: 1249 of 2500 is 49.96.
    EXPECT_EQ(BattleGoal::progressPercent(1249, 2500), 49);
    EXPECT_EQ(BattleGoal::progressPercent(9000, 2500), 100);
    EXPECT_EQ(BattleGoal::progressPercent(1, 0), 100);
    EXPECT_EQ(BattleGoal::progressPercent(0, 0), 0);
}

}  // namespace
