/*
 * Checks how a request sent over the link counts as background work until its reply is handed
 * over, or until the link is lost or closed. A request goes through the link to a fake server,
 * MsgPool counts the reply it awaits, and BackgroundWork stays busy while that count is above
 * zero. The tests wait for the server to receive the packets before they read the count, since
 * sending happens on another thread. Most then let the network thread finish the wait alone,
 * without pumping the main thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/core/BackgroundWork.h"
#include "net/LinkFixture.h"
#include "net/link/LinkSettings.h"
#include "net/link/MsgPool.h"

namespace {

using namespace link_test;

// Used where the work must still be busy: the wait runs out in full, so it is kept short.
constexpr std::chrono::milliseconds kBriefly(50);
// Used where the work must become idle. It is only an upper limit, as the wait returns once the
// work is done.
constexpr std::chrono::seconds kBound(5);

engine::BackgroundWork& work() { return engine::BackgroundWork::getInstance(); }

// A result of 0 means that nothing is awaited. Where a reply is awaited, its id is the sent id
// plus one, but that sum alone is not enough: 2607 gives 0, not 2608.
TEST(AwaitedReplyTableTest, ASentMessageWaitsForTheHandledMessageAfterIt) {
    struct Case {
        std::uint16_t sent;
        std::uint16_t reply;
    };
    const Case cases[] = {
        {1001, 1002},  // the login
        {1621, 1622},  // the synchronisation
        {2603, 2604},
        {2607, 0},  // its acknowledgement is never handled
        {1002, 0},  // a reply is not a request
        {9999, 0},  // not in the catalogue
    };
    for (const Case& c : cases) EXPECT_EQ(MsgPool::awaitedReply(c.sent), c.reply) << c.sent;
}

// The network thread alone ends the wait: no pump of the main thread runs in between.
TEST_F(LinkTest, ARequestIsBackgroundWorkUntilItsReplyIsHandedOver) {
    connectToServer();
    auto request = findRequest(4);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    ASSERT_TRUE(server.waitForPackets(1));
    EXPECT_EQ(MsgPool::Instance()->awaitedReplyCount(), 1u);
    // The server has not answered yet, so this wait has to time out.
    EXPECT_FALSE(work().waitIdle(kBriefly));

    ASSERT_TRUE(server.send(FakeGameServer::frame(2604, Body().i32(1).bytes())));
    EXPECT_TRUE(work().waitIdle(kBound));
    EXPECT_EQ(MsgPool::Instance()->awaitedReplyCount(), 0u);
    // The count fell to zero while the packet was still in the pool: handing a reply over ends the
    // wait, not taking or dispatching it.
    EXPECT_EQ(MsgPool::Instance()->takePackets().size(), 1u);
}

TEST_F(LinkTest, AReplyOfAnotherMessageDoesNotEndTheWait) {
    connectToServer();
    auto request = findRequest(4);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    ASSERT_TRUE(server.waitForPackets(1));
    ASSERT_TRUE(server.send(signinReply(0)));
    // Waiting for the dispatch proves that the other reply went all the way through. Without it,
    // the count below could still be 1 just because nothing had arrived.
    ASSERT_TRUE(pumpUntil([&] { return !dispatched.empty(); }));
    EXPECT_EQ(MsgPool::Instance()->awaitedReplyCount(), 1u);
    EXPECT_FALSE(work().waitIdle(kBriefly));
}

TEST_F(LinkTest, AMessageWithoutAHandledReplyIsNotWaitedFor) {
    connectToServer();
    tagGMPKG_FRIENDS_DEL_REQ request;
    request.token = "token";
    request.roleId = 3;
    link->sendMsg(GMPKG_FRIENDS_DEL_REQ, &request, false);
    // The message has left by now, so a count of 0 means it was not registered, not that it is
    // still queued.
    ASSERT_TRUE(server.waitForPackets(1));
    EXPECT_EQ(MsgPool::Instance()->awaitedReplyCount(), 0u);
    EXPECT_TRUE(work().waitIdle(kBound));
}

// Two requests with the same id count as two waits, and losing the connection has to release both.
TEST_F(LinkTest, ALostLinkEndsTheWaitForItsReplies) {
    connectToServer();
    auto request = findRequest(4);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    ASSERT_TRUE(server.waitForPackets(2));
    EXPECT_EQ(MsgPool::Instance()->awaitedReplyCount(), 2u);
    server.closeAbortively();
    EXPECT_TRUE(work().waitIdle(kBound));
    EXPECT_EQ(MsgPool::Instance()->awaitedReplyCount(), 0u);
}

TEST_F(LinkTest, ClosingTheLinkEndsTheWaitForItsReplies) {
    connectToServer();
    auto request = findRequest(4);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    ASSERT_TRUE(server.waitForPackets(1));
    // Here the wait is ended from the test's own side, with the server still connected and its
    // reply never sent.
    link->close();
    EXPECT_TRUE(work().waitIdle(kBound));
    EXPECT_EQ(MsgPool::Instance()->awaitedReplyCount(), 0u);
}

// Woken by activity, a thread whose pass comes once an hour still takes each request, hands over
// each reply (two in one write as well) and stops at once: the bounds here are seconds.
TEST_F(LinkTest, WokenByActivityTheLinkAnswersWithoutWaitingForItsPass) {
    LinkSettings settings;
    settings.pollMs = 3600 * 1000;
    settings.wakeOnActivity = true;
    // Set before connecting, so that the connection runs with the hourly pass from its start.
    link->setLinkSettings(settings);
    connectToServer();
    auto request = findRequest(4);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    ASSERT_TRUE(server.waitForPackets(1));
    ASSERT_TRUE(server.send(FakeGameServer::frame(2604, Body().i32(1).bytes())));
    EXPECT_TRUE(work().waitIdle(kBound));

    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    // The server's count includes the first request: 1 + 2 = 3.
    ASSERT_TRUE(server.waitForPackets(3));
    const Bytes reply = FakeGameServer::frame(2604, Body().i32(1).bytes());
    // Both replies may arrive with a single wake-up, so the thread must cut all complete packets
    // it has read. If it stopped after one, the other would wait for the hourly pass.
    ASSERT_TRUE(server.send(FakeGameServer::merge({reply, reply})));
    EXPECT_TRUE(work().waitIdle(kBound));
    // Nothing was taken earlier, so the pool holds the first reply and the two merged ones.
    EXPECT_EQ(MsgPool::Instance()->takePackets().size(), 3u);

    // The count is read right after Destroy(), so the network thread must have ended before that
    // call returns.
    const int before = threadCount();
    ClientBase::Destroy();
    EXPECT_EQ(threadCount(), before - 1);
}

}  // namespace
