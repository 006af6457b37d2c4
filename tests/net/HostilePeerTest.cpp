#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/LinkFixture.h"
#include "net/link/TcpClient.h"
#include "net/link/TcpSocket.h"
#include "support/net/StalledPeer.h"

namespace {

using namespace link_test;
using Clock = std::chrono::steady_clock;

// A synchronisation of about 2.7 KB whose coin reason tells the packets apart.
tagGMPKG_CLIENT_DATA_SYNC_REQ bigSync(std::uint32_t mark) {
    tagGMPKG_CLIENT_DATA_SYNC_REQ sync;
    sync.token = std::string(32, 'k');
    sync.coinReason = mark;
    for (std::uint32_t level = 1; level <= 200; ++level) sync.syncData.gateScores.push_back({level, level, 3});
    return sync;
}

class HostilePeerTest : public LinkTest {
protected:
    void startLink(std::uint16_t port, long bodyTimeoutMs = 10000) {
        LinkSettings settings;
        settings.pollMs = 5;
        settings.bodyTimeoutMs = bodyTimeoutMs;
        link->setLinkSettings(settings);
        link->init(FakeGameServer::host(), port);
    }
    void connectFast(long bodyTimeoutMs = 10000) {
        startLink(server.port(), bodyTimeoutMs);
        ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Connected));
        ASSERT_TRUE(server.waitForConnections(1));
    }
    // After the link has ended: the next request reconnects, arrives, and its reply is handled.
    void expectTheNextRequestReconnects() {
        auto request = findRequest(7);
        link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
        ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Connected));
        ASSERT_TRUE(server.waitForPackets(1));
        EXPECT_EQ(server.packets().back().connection, 2);
        const std::size_t before = dispatched.size();
        ASSERT_TRUE(server.send(signinReply(5)));
        ASSERT_TRUE(pumpUntil([&] { return dispatched.size() > before; }));
        EXPECT_EQ(packets.back(), signinReply(5));
    }
};

// The network thread is driven by hand, so that the test can see the link keep what the socket
// no longer takes; then the peer reads again and gets every packet whole and in order.
TEST_F(HostilePeerTest, APeerThatStopsReadingNeverHoldsUpTheMainThreadAndGetsOnlyWholePackets) {
    StalledPeer peer;
    TcpClient client(FakeGameServer::host(), peer.port(), *MsgPool::Instance());
    ASSERT_EQ(client.connect(), 1);
    ASSERT_TRUE(peer.accept());
    pump();
    ASSERT_TRUE(link->isConnected());

    std::uint32_t sent = 0;
    const auto send = [&] {
        const auto sync = bigSync(sent++);
        link->sendMsg(GMPKG_CLIENT_DATA_SYNC_REQ, &sync, false);
    };
    // Until the kernel's buffers are full (a few MB at most) and the link keeps the rest.
    while (sent < 4000 && client.socket().unsentBytes() == 0) {
        send();
        client.runOnce();
        if (sent % 50 == 0) pump();  // the frame loop goes on meanwhile
    }
    ASSERT_GT(client.socket().unsentBytes(), 0u) << sent << " packets sent";
    // A burst now: a blocking write would have waited up to a second for each of these.
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 20; ++i) {
        send();
        pump();
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    client.runOnce();
    EXPECT_GT(client.socket().unsentBytes(), 0u);
    pump();
    EXPECT_TRUE(link->isConnected());

    for (int round = 0; round < 20000 && peer.packets().size() < sent; ++round) {
        peer.readAvailable();
        client.runOnce();
        usleep(100);
    }
    EXPECT_FALSE(peer.malformed());
    ASSERT_EQ(peer.packets().size(), sent);
    for (std::uint32_t i = 0; i < sent; ++i) {
        ASSERT_EQ(peer.packets()[i].msgId, 1621);
        // The coin reason follows the token: its 4 count bytes and 32 bytes.
        const auto& body = peer.packets()[i].body;
        ASSERT_GE(body.size(), 40u);
        EXPECT_EQ((std::uint32_t(body[36]) << 24) | (body[37] << 16) | (body[38] << 8) | body[39], i);
    }
    client.close();
}

// A peer that never reads again cannot make the link hold more and more: past the backlog cap the
// link ends. The peer may see the last packet cut short, but never a packet after a cut one, and
// the next request goes out on a new connection.
TEST_F(HostilePeerTest, APeerThatNeverReadsAgainEndsTheLinkOnceTheBacklogIsFull) {
    StalledPeer peer;
    TcpClient client(FakeGameServer::host(), peer.port(), *MsgPool::Instance());
    ASSERT_EQ(client.connect(), 1);
    ASSERT_TRUE(peer.accept());
    pump();
    std::uint32_t sent = 0;
    const std::uint32_t bound = 4000 + std::uint32_t(TcpSocket::kSendBacklogCap / 2000);
    while (sent < bound && link->isConnected()) {
        const auto sync = bigSync(sent++);
        link->sendMsg(GMPKG_CLIENT_DATA_SYNC_REQ, &sync, false);
        client.runOnce();
        pump();
    }
    ASSERT_EQ(link->getConnectStatus(), ConnectStatus::Disconnected) << sent << " packets sent";

    ASSERT_TRUE(peer.readToEnd());
    EXPECT_GT(peer.packets().size(), 0u);
    EXPECT_FALSE(peer.malformed());
    for (std::size_t i = 0; i < peer.packets().size(); ++i) {
        const auto& body = peer.packets()[i].body;
        ASSERT_GE(body.size(), 40u);
        ASSERT_EQ((std::uint32_t(body[36]) << 24) | (body[37] << 16) | (body[38] << 8) | body[39], i);
    }

    auto request = findRequest(4);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    client.runOnce();  // the connect the message asked for
    ASSERT_TRUE(peer.accept());
    pump();
    ASSERT_TRUE(link->isConnected());
    client.runOnce();
    for (int round = 0; round < 500 && peer.packets().empty(); ++round) {
        peer.readAvailable();
        usleep(1000);
    }
    ASSERT_EQ(peer.packets().size(), 1u);
    EXPECT_EQ(peer.packets()[0].body, Body().text("token").u32(4).bytes());
    client.close();
}

// A header announcing a full 65,535-byte body (for an id whose record may be that long) followed
// by 100 bytes: the link waits for the body only as long as it is told, then ends.
TEST_F(HostilePeerTest, ABodyThatNeverArrivesEndsTheLinkAfterTheBodyTimeout) {
    connectFast(200);
    Bytes stalled = FakeGameServer::frame(7200, Bytes(100, 1), std::uint8_t(7200 & 0xFFFF & 0x1F));
    stalled[2] = 0xFF;
    stalled[3] = 0xFF;
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(server.send(FakeGameServer::merge({signinReply(0), stalled})));
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Disconnected));
    // Well inside the default 10 s: the setting was used.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(dispatched, std::vector<std::uint16_t>{3002});
    expectTheNextRequestReconnects();
}

Bytes withWrongCheckByte() {
    Bytes packet = signinReply(0);
    packet[1] ^= 1;
    return packet;
}

// The sign-in reply's body is at most 10 bytes; this header says 11, with the right check byte.
Bytes longerThanItsRecord() { return FakeGameServer::frame(3002, Bytes(11, 0)); }

struct BadHeader {
    const char* name;
    Bytes (*packet)();
};

void PrintTo(const BadHeader& header, std::ostream* out) { *out << header.name; }

class BadHeaderTest : public HostilePeerTest, public testing::WithParamInterface<BadHeader> {};

// A byte stream cannot be resynchronised: a header that cannot be right ends the link at once,
// after the whole packets before it; what follows it is never handed over.
TEST_P(BadHeaderTest, EndsTheLinkAtOnce) {
    // With a body timeout of a minute, only the bad header can end the link this soon.
    connectFast(60000);
    ASSERT_TRUE(server.send(FakeGameServer::merge({signinReply(1), GetParam().packet(), signinReply(3)})));
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Disconnected));
    EXPECT_EQ(dispatched, std::vector<std::uint16_t>{3002});
    EXPECT_EQ(packets.back(), signinReply(1));
    expectTheNextRequestReconnects();
}

INSTANTIATE_TEST_SUITE_P(Headers, BadHeaderTest,
                         testing::Values(BadHeader{"WrongCheckByte", &withWrongCheckByte},
                                         BadHeader{"LongerThanItsRecord", &longerThanItsRecord}),
                         [](const testing::TestParamInfo<BadHeader>& info) { return std::string(info.param.name); });

// The network thread is driven by hand so that the buffer is known to be over its cap.
TEST_F(HostilePeerTest, AResetWhileReadingIsHeldBackIsSeenAtOnceAndTheNextRequestReconnects) {
    TcpClient client(FakeGameServer::host(), server.port(), *MsgPool::Instance());
    ASSERT_EQ(client.connect(), 1);
    ASSERT_TRUE(server.waitForConnections(1));
    pump();
    ASSERT_TRUE(link->isConnected());
    // Header-only packets; small enough that the kernel takes all of it and the write returns.
    ASSERT_TRUE(server.send(Bytes(TcpSocket::kRecvBufferCap + 64 * 1024, 0)));
    Buffer& buffer = client.socket().recvBuffer();
    for (int pass = 0; pass < 5000 && buffer.size() <= TcpSocket::kRecvBufferCap; ++pass) {
        client.runOnce();
        usleep(100);
    }
    ASSERT_GT(buffer.size(), TcpSocket::kRecvBufferCap);

    server.closeAbortively();
    usleep(20000);  // the reset crosses the loopback
    client.runOnce();
    pump();
    EXPECT_EQ(link->getConnectStatus(), ConnectStatus::Disconnected);

    auto request = findRequest(3);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    client.runOnce();  // takes the connect the message asked for
    pump();
    ASSERT_TRUE(link->isConnected());
    client.runOnce();  // writes the request
    ASSERT_TRUE(server.waitForPackets(1));
    EXPECT_EQ(server.packets()[0].connection, 2);
    EXPECT_EQ(server.packets()[0].body, Body().text("token").u32(3).bytes());
    client.close();
}

// A screen that waits for its reply stays locked while the link reconnects to send its request.
TEST_F(HostilePeerTest, TheWaitingOverlayStaysUpAcrossAReconnectUntilTheReply) {
    runSceneWithMainLayer();
    connectFast();
    server.closeGracefully();
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Disconnected));

    MaskLayer::attach(MaskLayer::kWaiting);
    bool lockedAtTheReply = false;
    link->proto().setDispatchHook([&](std::uint16_t, const std::uint8_t*, int) {
        lockedAtTheReply = MaskLayer::current() != nullptr;
        dispatched.push_back(3002);
    });
    auto request = findRequest(1);
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    ASSERT_TRUE(pumpUntilStatus(ConnectStatus::Connected));
    EXPECT_NE(MaskLayer::current(), nullptr);
    ASSERT_TRUE(server.waitForPackets(1));
    ASSERT_TRUE(server.send(signinReply(0)));
    ASSERT_TRUE(pumpUntil([&] { return !dispatched.empty(); }));
    EXPECT_TRUE(lockedAtTheReply);
}

}  // namespace
