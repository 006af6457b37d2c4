/*
 * Checks the message that mirrors a player's state to the game server. One test drives the whole
 * route, from a coin change through the link to a fake server, and compares the body byte for
 * byte; the others call ClientDataSync::build directly and look at the resulting struct. The link
 * and its message pool are singletons, so the fixture destroys them after each test to keep
 * pending packets out of the next count.
 */
#include <unistd.h>

#include <csignal>

#include "data/player/Package.h"
#include "data/player/PlayerFixture.h"
#include "data/player/Shop.h"
#include "support/net/LinkPump.h"
#include "net/link/ClientBase.h"
#include "net/link/MsgPool.h"
#include "net/sync/ClientDataSync.h"
#include "net/sync/PlayerLink.h"
#include "support/net/FakeGameServer.h"

namespace {

// A fresh player whose way to the game server is the link, as start-up installs it.
class Sync : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        PlayerLink::install();
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        ClientBase::Destroy();
        MsgPool::Destroy();
    }
    // Messages handed to the link; it has no network thread here, so it keeps them all.
    static std::size_t sentCount() { return ClientBase::Instance()->pendingPacketCount(); }
};

TEST_F(Sync, AGoldChangeWhileLoggedInSendsTheWholeStateByteForByte) {
    // With the default action a SIGPIPE kills the process, so a send that raised one would end the
    // run instead of passing unnoticed.
    std::signal(SIGPIPE, SIG_DFL);
    FakeGameServer server;
    ClientBase* link = ClientBase::Instance();
    link->init(FakeGameServer::host(), server.port());

    addLevel(1, 100, 200, 400);
    data().token = "tok";
    data().unlockId = 2;
    data().star = 4;
    player().getPackage()->loadItem(501, 2);
    player().getPackage()->loadItem(4, 1);
    player().getShop()->loadItem(3, 1);
    RecipeCounters::getInstance()->setCount(1, 2, 1);
    player().setBarrierData(1, 500, 1, false);
    player().setBarrierData(3, 90, 1, false);
    player().addCoin(50, 5);  // not logged in: nothing goes out
    player().setLoginStatus(true);
    engine::WallClock::advance(7);
    // The unsigned wrap of -8 makes this a subtraction: 50 - 8 leaves the 42 expected for item
    // 1000. The clock moved on by 7 first, hence kStart + 7 in the body.
    player().addCoin(unsigned(-8), 3);
    ASSERT_TRUE(pumpUntilPackets(link, server, 1));

    FakeGameServer::Body expected;
    expected.text("tok").u32(3);
    expected.u32(3).u32(uint32_t(kStart + 7));
    // Five id and count pairs in ascending id order, although 501 was loaded before 4.
    expected.i32(5).u32(4).u32(1).u32(501).u32(2).u32(1000).u32(42).u32(1001).u32(10000).u32(1002).u32(30);
    expected.i32(1).u32(3).u32(1);
    expected.i32(20);
    // Recipe entries are sent even when their count is 0; here slot 6 alone holds 1, from
    // setCount(1, 2, 1).
    for (uint32_t slot = 5; slot <= 24; ++slot) expected.u32(slot).u32(slot == 6 ? 1 : 0);
    // Triples of level, score and stars. Level 2 has no result but still gets a zero entry, since
    // the list has no gaps up to level 3.
    expected.i32(3).u32(1).u32(500).u32(3).u32(2).u32(0).u32(0).u32(3).u32(90).u32(0);
    expected.u32(2).u32(1).u32(4).u32(2);

    const std::vector<FakeGameServer::Packet> packets = server.packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].msgId, 1621);
    EXPECT_EQ(packets[0].body, expected.bytes());
    EXPECT_FALSE(server.waitForPackets(2, std::chrono::milliseconds(200)));
}

TEST_F(Sync, GateScoresRunFromLevelOneToTheHighestResult) {
    for (int level : {1, 2, 5}) player().setBarrierData(level, level * 10, 1, false);
    const tagDT_CLIENT_DATA_SYNC sync = ClientDataSync::build(player(), 1, false).syncData;
    EXPECT_EQ(sync.checkPoint, 5u);
    ASSERT_EQ(sync.gateScores.size(), 5u);
    for (uint32_t level = 1; level <= 5; ++level) EXPECT_EQ(sync.gateScores[level - 1].gateId, level);
    EXPECT_EQ(sync.gateScores[2].score, 0u);
    EXPECT_EQ(sync.gateScores[3].star, 0u);
    EXPECT_EQ(sync.gateScores[4].score, 50u);
}

TEST_F(Sync, AnEmptyStateStillCarriesTheCountersAndTwentyRecipeEntries) {
    data().lastLocalChangeTime = 99;
    // With true as the last argument the change time goes out as 0 although 99 is stored; with
    // false, below, it is the 99.
    const tagGMPKG_CLIENT_DATA_SYNC_REQ fromLogin = ClientDataSync::build(player(), 1, true);
    EXPECT_EQ(fromLogin.syncData.lastLocalChangeTime, 0u);
    const tagDT_CLIENT_DATA_SYNC sync = ClientDataSync::build(player(), 1, false).syncData;
    EXPECT_EQ(sync.lastLocalChangeTime, 99u);
    EXPECT_EQ(sync.checkPoint, 0u);
    EXPECT_TRUE(sync.gateScores.empty());
    EXPECT_TRUE(sync.shopItems.empty());
    ASSERT_EQ(sync.bagItems.size(), 3u);
    EXPECT_EQ(sync.bagItems[0].itemId, 1000u);
    EXPECT_EQ(sync.bagItems[1].count, 10000u);
    EXPECT_EQ(sync.bagItems[2].count, 30u);
    ASSERT_EQ(sync.recipeItems.size(), 20u);
    EXPECT_EQ(sync.recipeItems.front().recipeSlot, 5u);
    EXPECT_EQ(sync.recipeItems.back().recipeSlot, 24u);
}

TEST_F(Sync, AResultWithAHugeLevelIdIsRefusedWithoutBuildingEveryLevel) {
    player().setBarrierData(2000000000, 1, 1, false);
    const tagDT_CLIENT_DATA_SYNC sync = ClientDataSync::build(player(), 1, false).syncData;
    // The list stops at 256, one more than the link accepts, so the message is refused as a whole
    // rather than sent with levels cut off.
    EXPECT_EQ(sync.gateScores.size(), 256u);
    player().setLoginStatus(true);
    player().SynchronizeUserData(1, false);
    EXPECT_EQ(sentCount(), 0u) << "the link refuses a list over 255 entries";
}

}  // namespace
