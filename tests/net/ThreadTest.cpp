/*
 * Checks that joining a thread waits for its work, how ids and names are given out, and that time
 * values hold 64-bit microsecond counts.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "net/thread/Thread.h"
#include "net/thread/Timestamp.h"

namespace {

struct Flagging : Runnable {
    void run() override { ran = true; }
    std::atomic<bool> ran{false};
};

TEST(ThreadTest, JoinWaitsForTheRunnable) {
    // Declared before the thread, so it is destroyed after it.
    Flagging work;
    Thread thread;
    ASSERT_TRUE(thread.start(work));
    thread.join();
    EXPECT_TRUE(work.ran);
    EXPECT_FALSE(thread.isRunning());
}

TEST(ThreadTest, IdsCountUpAndNameTheThread) {
    Thread first;
    Thread second;
    // Holds only while no other Thread is created between these two.
    EXPECT_EQ(second.id(), first.id() + 1);
    EXPECT_EQ(first.getName(), "#" + std::to_string(first.id()));
    second.setName("network");
    EXPECT_EQ(second.getName(), "network");
    EXPECT_EQ(Thread("given").getName(), "given");
}

TEST(ThreadTest, TimeArithmeticDoesNotWrapAt32Bits) {
    const Timestamp early(Timestamp::TimeVal(1) << 40);
    const Timestamp late = early + Timespan(3000, 0);
    // 3000 seconds are 3,000,000,000 microseconds, above the signed 32-bit limit of 2,147,483,647.
    EXPECT_EQ((late - early).totalMicroseconds(), 3000LL * 1000 * 1000);
    EXPECT_EQ(Timespan(1, 2, 3, 4, 5).totalMicroseconds(), ((((24LL + 2) * 60 + 3) * 60) + 4) * 1000000 + 5);
    EXPECT_GT(Timestamp().epochMicroseconds(), Timestamp::TimeVal(1) << 50);  // after 1970 + 35 years
}

}  // namespace
