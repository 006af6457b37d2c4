#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/MaskLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "net/link/ClientBase.h"
#include "net/link/MsgPool.h"
#include "net/link/TcpClient.h"
#include "net/link/TcpSocket.h"
#include "net/proto/CGameServerProto.h"
#include "net/records/Records.h"
#include "net/LinkFixture.h"
#include "support/net/FakeGameServer.h"
#include "support/net/LinkPump.h"

namespace {

using namespace link_test;

TEST_F(LinkTest, PacketsQueuedBeforeTheConnectionGoOutInOrder) {
    link->init(FakeGameServer::host(), server.port());
    EXPECT_EQ(link->getConnectStatus(), ConnectStatus::Connecting);
    for (std::uint32_t id = 1; id <= 3; ++id) {
        auto request = findRequest(id);
        link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    }
    EXPECT_EQ(link->pendingPacketCount(), 3u);
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Connected));
    EXPECT_EQ(link->pendingPacketCount(), 0u);
    auto later = findRequest(4);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &later, false);

    ASSERT_TRUE(server.waitForPackets(4));
    const auto received = server.packets();
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(received[i].msgId, 2603);
        EXPECT_EQ(received[i].body, Body().text("token").u32(i + 1).bytes());
    }
}

TEST_F(LinkTest, NothingIsSentForARecordThatDoesNotEncode) {
    auto tooLong = findRequest(1);
    tooLong.token = std::string(33, 't');
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &tooLong, false);
    link->sendMsg(9999, &tooLong, false);
    EXPECT_EQ(link->getConnectStatus(), ConnectStatus::Disconnected);
    EXPECT_EQ(link->pendingPacketCount(), 0u);
}

// The network thread hands over at most one packet per pass: drive the passes by hand.
TEST_F(LinkTest, TwoPacketsInOneWriteReachTheHandlersInTwoPumps) {
    TcpClient client(FakeGameServer::host(), server.port(), *MsgPool::Instance());
    ASSERT_EQ(client.connect(), 1);
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(server.send(FakeGameServer::merge({signinReply(0), signinReply(7)})));

    auto passAndPumpUntil = [&](std::size_t count) {
        for (int round = 0; round < 1000 && dispatched.size() < count; ++round) {
            client.runOnce();
            pump();
            if (dispatched.size() < count) usleep(5000);
        }
        return dispatched.size() == count;
    };
    ASSERT_TRUE(passAndPumpUntil(1));
    EXPECT_EQ(link->getConnectStatus(), ConnectStatus::Connected);
    ASSERT_TRUE(passAndPumpUntil(2));
    EXPECT_EQ(maxPerPump, 1);
    EXPECT_EQ(packets[0], signinReply(0));
    EXPECT_EQ(packets[1], signinReply(7));
}

TEST_F(LinkTest, AReplyArrivingByteByByteIsReassembled) {
    connectToServer();
    const Bytes reply = signinReply(0);
    ASSERT_TRUE(server.sendInPieces(reply, 1, std::chrono::milliseconds(3)));
    ASSERT_TRUE(pumpUntil([&] { return !dispatched.empty(); }));
    EXPECT_EQ(packets[0], reply);
    tagGMPKG_SIGNIN_INIT_ACK decoded;
    ASSERT_EQ(link->proto().Decode(3002, packets[0].data(), int(packets[0].size()), &decoded, 0), 1);
    EXPECT_EQ(decoded.signin.clientDay, 255);
    EXPECT_EQ(decoded.signin.giftBagCountdown, 300);
}

TEST_F(LinkTest, AnUnknownIdIsDroppedTheNextPacketIsNot) {
    connectToServer();
    const Bytes unknown = FakeGameServer::frame(2611, Body().i32(0).bytes());
    ASSERT_TRUE(server.send(FakeGameServer::merge({unknown, signinReply(3)})));
    ASSERT_TRUE(pumpUntil([&] { return !dispatched.empty(); }));
    EXPECT_EQ(dispatched, std::vector<std::uint16_t>{3002});
    EXPECT_EQ(packets[0], signinReply(3));
    EXPECT_TRUE(link->isConnected());
}

TEST_F(LinkTest, ARefusedConnectionFailsAndDropsTheQueue) {
    link->init(FakeGameServer::host(), FakeGameServer::unusedPort());
    auto request = findRequest(1);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::ConnectFailed));
    EXPECT_EQ(link->pendingPacketCount(), 0u);

    // The next message starts a new attempt.
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    EXPECT_EQ(link->getConnectStatus(), ConnectStatus::Connecting);
    EXPECT_EQ(link->pendingPacketCount(), 1u);
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::ConnectFailed));
    EXPECT_EQ(link->pendingPacketCount(), 0u);
}

// A lost link drops what waited for it: nothing queued before the loss goes out on the next
// connection, and what is sent then goes out alone.
TEST_F(LinkTest, ALostLinkDropsThePacketsWaitingForIt) {
    auto lost = findRequest(1);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &lost, false);
    ASSERT_EQ(link->pendingPacketCount(), 1u);
    // No network thread runs yet: the test stands in for it, takes the connect the message asked
    // for and reports the link lost.
    MsgPool::Instance()->takeCommands();
    MsgPool::Instance()->pushEvent(std::uint8_t(ConnectStatus::Disconnected));
    pump();
    EXPECT_EQ(link->getConnectStatus(), ConnectStatus::Disconnected);
    EXPECT_EQ(link->pendingPacketCount(), 0u);

    link->init(FakeGameServer::host(), server.port());
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Connected));
    auto later = findRequest(2);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &later, false);
    // One connection keeps the order: a dropped packet sent after all would come first.
    ASSERT_TRUE(server.waitForPackets(1));
    const auto received = server.packets();
    EXPECT_EQ(received[0].body, Body().text("token").u32(2).bytes());
    EXPECT_EQ(server.connectionCount(), 1);
}

// A screen that waits for a reply over a connection that never came up becomes usable again.
TEST_F(LinkTest, AFailedConnectionTakesDownTheWaitingOverlay) {
    runSceneWithMainLayer();
    MaskLayer::attach(MaskLayer::kWaiting);
    ASSERT_NE(MaskLayer::current(), nullptr);

    link->init(FakeGameServer::host(), FakeGameServer::unusedPort());
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::ConnectFailed));
    EXPECT_EQ(MaskLayer::current(), nullptr);
}

// A link that comes up keeps the overlay (the awaited reply is still to come); one that fails or
// drops takes it down, since no reply will come.
TEST_F(LinkTest, TheWaitingOverlayComesDownWhenTheLinkFailsOrDropsNotWhenItConnects) {
    runSceneWithMainLayer();
    struct Case {
        std::uint8_t event;
        bool overlayStays;
    };
    for (const Case& c : {Case{0x20, true}, Case{0x23, false}, Case{0x24, false}}) {
        MaskLayer::attach(MaskLayer::kWaiting);
        ASSERT_NE(MaskLayer::current(), nullptr);
        link->procMsgEvent(c.event);
        EXPECT_EQ(MaskLayer::current() != nullptr, c.overlayStays) << int(c.event);
        MaskLayer::detach();
    }
}

// The status follows the link events in the order they arrive, whatever it was; other bytes
// change nothing.
TEST_F(LinkTest, LinkEventsSetTheStatusOtherBytesAreIgnored) {
    struct Case {
        std::uint8_t event;
        ConnectStatus after;
    };
    const Case cases[] = {
        {0x20, ConnectStatus::Connected},     {0x20, ConnectStatus::Connected},
        {0x21, ConnectStatus::Connected},     {0x25, ConnectStatus::Connected},
        {0x23, ConnectStatus::Disconnected},  {0x00, ConnectStatus::Disconnected},
        {0x22, ConnectStatus::Disconnected},  {0x24, ConnectStatus::ConnectFailed},
        {0x20, ConnectStatus::Connected},
    };
    for (const Case& c : cases) {
        link->procMsgEvent(c.event);
        EXPECT_EQ(link->getConnectStatus(), c.after) << int(c.event);
    }
}

TEST_F(LinkTest, AnAbortiveCloseDisconnectsAndTheNextMessageReconnects) {
    connectToServer();
    server.closeAbortively();
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Disconnected));

    auto request = findRequest(9);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    EXPECT_EQ(link->getConnectStatus(), ConnectStatus::Connecting);
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Connected));
    ASSERT_TRUE(server.waitForPackets(1));
    EXPECT_EQ(server.packets()[0].connection, 2);
}

TEST_F(LinkTest, AnOrderlyCloseDisconnectsAndTheNextMessageReconnects) {
    connectToServer();
    server.closeGracefully();
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Disconnected));

    auto request = findRequest(9);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Connected));
    ASSERT_TRUE(server.waitForPackets(1));
    EXPECT_EQ(server.packets()[0].connection, 2);
}

// Whole replies that arrived before the peer's orderly close still reach their handlers.
TEST_F(LinkTest, RepliesSentJustBeforeAnOrderlyCloseAreAllHandedOver) {
    connectToServer();
    ASSERT_TRUE(server.send(FakeGameServer::merge({signinReply(0), signinReply(7)})));
    server.closeGracefully();
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Disconnected));
    EXPECT_EQ(dispatched, (std::vector<std::uint16_t>{3002, 3002}));
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1], signinReply(7));
}

TEST_F(LinkTest, WritingToAClosedPeerDoesNotEndTheProcess) {
    connectToServer();
    server.closeAbortively();
    auto request = findRequest(1);
    // Until the pump sees the lost link the status stays Connected and each write goes out.
    for (int i = 0; i < 50; ++i) {
        link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
        usleep(2000);
    }
    // Still here: the failed writes were reported as results, not as a signal.
    EXPECT_EQ(link->getConnectStatus(), ConnectStatus::Connected);
}

TEST_F(LinkTest, ClosingDropsEveryMessage) {
    connectToServer();
    link->close();
    EXPECT_EQ(link->getConnectStatus(), ConnectStatus::Closing);
    auto request = findRequest(1);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    EXPECT_EQ(link->pendingPacketCount(), 0u);
    EXPECT_TRUE(server.waitForPeerClose());
    EXPECT_TRUE(server.packets().empty());
}

// A synchronisation for a player far into the game is larger than 1018 bytes and still goes out.
TEST_F(LinkTest, ALargeClientDataSynchronisationIsSent) {
    connectToServer();
    tagGMPKG_CLIENT_DATA_SYNC_REQ sync;
    sync.token = std::string(32, 'k');
    sync.coinReason = 5;
    for (std::uint32_t item = 1; item <= 12; ++item) sync.syncData.bagItems.push_back({item, 3});
    for (std::uint32_t slot = 5; slot <= 24; ++slot) sync.syncData.recipeItems.push_back({slot, 1});
    for (std::uint32_t level = 1; level <= 200; ++level) {
        sync.syncData.gateScores.push_back({level, level * 100, 3});
    }
    sync.syncData.checkPoint = 200;
    link->sendMsg(GMPKG_CLIENT_DATA_SYNC_REQ, &sync, false);
    ASSERT_TRUE(server.waitForPackets(1));
    const auto received = server.packets()[0];
    EXPECT_EQ(received.msgId, 1621);
    EXPECT_EQ(received.body.size(), 240u + 8 * 12 + 12 * 200);
    EXPECT_EQ(received.check, std::uint8_t(1621 & received.body.size() & 0x1F));
}

TEST_F(LinkTest, TheScheduledPumpRunsFromTheFrameLoop) {
    link->init(FakeGameServer::host(), server.port());
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < 5000 && !link->isConnected(); ++frame) {
        director->mainLoop(1 / 60.f);
        usleep(2000);
    }
    EXPECT_TRUE(link->isConnected());
    ClientBase::Destroy();
    link = nullptr;
    for (int frame = 0; frame < 30; ++frame) director->mainLoop(1 / 60.f);  // no pump of a dead link
}

TEST_F(LinkTest, DestroyingTheLinkJoinsItsThread) {
    const int before = threadCount();
    connectToServer();
    EXPECT_EQ(threadCount(), before + 1);
    ClientBase::Destroy();
    EXPECT_EQ(threadCount(), before);
    EXPECT_TRUE(server.waitForPeerClose());
}

// A peer that floods the link is held back: reading stops while the buffer is over its cap.
TEST_F(LinkTest, AFloodingPeerCannotGrowTheReceiveBufferWithoutBound) {
    TcpClient client(FakeGameServer::host(), server.port(), *MsgPool::Instance());
    ASSERT_EQ(client.connect(), 1);
    ASSERT_TRUE(server.waitForConnections(1));
    // Header-only packets: each pass hands over one of them and reads up to 4096 bytes more.
    const Bytes flood(3 * TcpSocket::kRecvBufferCap, 0);
    std::thread flooder([&] { server.send(flood); });  // blocks until the link reads or goes
    Buffer& buffer = client.socket().recvBuffer();
    for (int pass = 0; pass < 5000 && buffer.size() <= TcpSocket::kRecvBufferCap; ++pass) {
        client.runOnce();
        usleep(200);
    }
    ASSERT_GT(buffer.size(), TcpSocket::kRecvBufferCap);
    for (int pass = 0; pass < 200; ++pass) client.runOnce();
    EXPECT_LE(buffer.size(), TcpSocket::kRecvBufferCap + TcpSocket::kReadChunk);
    client.close();
    server.closeAbortively();
    flooder.join();
}

// At process exit the link is destroyed before the pool its thread uses. Run in a child process
// that exits with the link connected; a sanitizer build reports a use after free as a failure.
// No fixture: a thread of the parent (such as a fake server's) would leave its allocations
// unreachable in the child.
TEST(LinkExitTest, AtExitTheThreadStopsBeforeThePoolGoes) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kernel completes connections to a listening socket without an accept.
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 4) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::exit(2);
        }
        ClientBase* link = ClientBase::Instance();
        link->init(FakeGameServer::host(), ntohs(address.sin_port));
        std::exit(pumpUntilConnected(link) ? 0 : 3);
    }
    int status = -1;
    pid_t ended = 0;
    for (int round = 0; round < 1000 && ended == 0; ++round) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) usleep(10000);
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended == child && WIFEXITED(status)) << "the child did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
