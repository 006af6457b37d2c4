/*
 * Checks how purchases are started and who counts as their buyer. newBuyer hands out a number,
 * start passes code and price to the replaceable send function and remembers the buyer, and
 * startedBy asks whether that buyer was the last to start. All of this is static state, so the
 * fixture resets it around each test and records what was sent.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/RechargePort.h"

namespace {

class RechargePortTest : public ::testing::Test {
protected:
    void SetUp() override {
        RechargePort::forget();
        // The lambda captures the fixture, so TearDown has to remove it before the fixture and its
        // list are destroyed.
        RechargePort::send = [this](int code, int price) { sent.emplace_back(code, price); };
    }
    void TearDown() override {
        RechargePort::send = nullptr;
        RechargePort::forget();
    }

    std::vector<std::pair<int, int>> sent;
};

TEST_F(RechargePortTest, EachStartMakesItsBuyerTheOnlyOneAndASuccessClearsNothing) {
    const int pack = RechargePort::newBuyer();
    const int moves = RechargePort::newBuyer();
    EXPECT_NE(pack, moves);
    EXPECT_FALSE(RechargePort::startedBy(pack)) << "nothing started yet";
    // Zero stands for no buyer and must not match the state in which nothing has started.
    EXPECT_FALSE(RechargePort::startedBy(0)) << "no buyer never started anything";

    EXPECT_TRUE(RechargePort::start(pack, 302, 30));
    EXPECT_TRUE(RechargePort::startedBy(pack));
    EXPECT_TRUE(RechargePort::start(moves, 106, 2));
    EXPECT_FALSE(RechargePort::startedBy(pack));
    EXPECT_TRUE(RechargePort::startedBy(moves));
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{302, 30}, {106, 2}}));
}

TEST_F(RechargePortTest, WithoutASenderNothingStartsAndTheLastPurchaseStays) {
    const int pack = RechargePort::newBuyer();
    const int bag = RechargePort::newBuyer();
    RechargePort::start(pack, 302, 30);
    RechargePort::send = nullptr;
    // A refused start returns false and leaves the earlier buyer in place.
    EXPECT_FALSE(RechargePort::start(bag, 401, 3));
    EXPECT_TRUE(RechargePort::startedBy(pack));
    EXPECT_FALSE(RechargePort::startedBy(bag));
}

}  // namespace
