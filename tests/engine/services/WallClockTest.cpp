/*
 * Checks that a fixed clock changes only through advance(), which also takes negative steps, until
 * useSystem() restores real time.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/services/WallClock.h"

namespace engine {
namespace {

TEST(WallClockTest, FixedTimeMovesOnlyWhenAdvanced) {
    WallClock::setFixed(1700000000);
    EXPECT_EQ(WallClock::now(), 1700000000);
    WallClock::advance(600);
    EXPECT_EQ(WallClock::now(), 1700000600);
    WallClock::advance(-1);
    EXPECT_EQ(WallClock::now(), 1700000599);

    // Read before the switch, as a lower bound.
    int64_t before = static_cast<int64_t>(std::time(nullptr));
    WallClock::useSystem();
    EXPECT_GE(WallClock::now(), before);
}

}  // namespace
}  // namespace engine
