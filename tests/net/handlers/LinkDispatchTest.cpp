#include <unistd.h>

#include <csignal>

#include "HandlerFixture.h"
#include "net/LinkPump.h"
#include "support/net/FakeGameServer.h"

namespace {

using LinkDispatch = HandlerFixture;
using Body = FakeGameServer::Body;

void addMail(Body& body, uint32_t sender, uint8_t type, uint32_t gate) {
    body.u32(1).u32(sender).text("sender").u8(2).u32(8).u8(1).u8(type).u32(gate);
}

// Mail answered at once goes back to the server from the handler, carrying the login token.
TEST_F(LinkDispatch, AutomaticAnswersToFriendMailReachTheServer) {
    std::signal(SIGPIPE, SIG_DFL);
    FakeGameServer server;
    ClientBase* link = ClientBase::Instance();
    link->init(FakeGameServer::host(), server.port());
    data().token = "tok";
    data().id = 77;
    data().unlockId = 3;

    tagGMPKG_FRIENDS_FIND_REQ connectFirst;
    connectFirst.token = "tok";
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &connectFirst, false);
    ASSERT_TRUE(pumpUntilPackets(link, server, 1));

    Body notice;
    notice.i32(3);
    addMail(notice, 40, 21, 45);
    addMail(notice, 41, 22, 60);
    addMail(notice, 42, 2, 0);
    ASSERT_TRUE(server.send(FakeGameServer::frame(GMPKG_MAIL_LIST_NTF, notice.bytes())));
    ASSERT_TRUE(pumpUntilPackets(link, server, 4));

    Body helpAgreed;
    helpAgreed.text("tok").u32(40).u32(45).u8(2);
    Body helpOwn;
    helpOwn.text("tok").u32(77).u32(60).u8(3);
    Body friendConfirmed;
    friendConfirmed.text("tok").u32(42).u8(3);
    const std::vector<FakeGameServer::Packet> packets = server.packets();
    ASSERT_EQ(packets.size(), 4u);
    EXPECT_EQ(packets[1].msgId, GMPKG_GATE_UNLOCK_CONFIRM_REQ);
    EXPECT_EQ(packets[1].body, helpAgreed.bytes());
    EXPECT_EQ(packets[2].msgId, GMPKG_GATE_UNLOCK_CONFIRM_REQ);
    EXPECT_EQ(packets[2].body, helpOwn.bytes()) << "the player's own role id, not the sender's";
    EXPECT_EQ(packets[3].msgId, GMPKG_FRIENDS_ADD_CONFIRM_REQ);
    EXPECT_EQ(packets[3].body, friendConfirmed.bytes());
    EXPECT_EQ(data().unlockAgreeNum, 1u);
    EXPECT_EQ(log().keys(), std::vector<std::string>{ObserverName::FRIENDUI});
}

// Each kind that gets no row goes back as the confirm request and answer byte the server expects.
TEST_F(LinkDispatch, EachMailAnsweredAtOnceCarriesItsAnswer) {
    std::signal(SIGPIPE, SIG_DFL);
    FakeGameServer server;
    ClientBase* link = ClientBase::Instance();
    link->init(FakeGameServer::host(), server.port());
    data().token = "tok";
    data().id = 77;
    data().unlockId = 2;

    struct Case {
        uint8_t kind;
        uint32_t gate;
        uint16_t msgId;
        uint32_t roleId;
        uint8_t answer;
    };
    const Case cases[] = {
        {2, 0, GMPKG_FRIENDS_ADD_CONFIRM_REQ, 50, 3},   {3, 0, GMPKG_FRIENDS_ADD_CONFIRM_REQ, 51, 2},
        {12, 0, GMPKG_VIGOR_GAIN_CONFIRM_REQ, 52, 2},   {14, 0, GMPKG_VIGOR_GAIN_CONFIRM_REQ, 53, 7},
        {15, 0, GMPKG_VIGOR_GAIN_CONFIRM_REQ, 54, 6},   {21, 30, GMPKG_GATE_UNLOCK_CONFIRM_REQ, 55, 2},
        {22, 60, GMPKG_GATE_UNLOCK_CONFIRM_REQ, 77, 3},
    };
    const std::size_t count = sizeof(cases) / sizeof(cases[0]);

    tagGMPKG_FRIENDS_FIND_REQ connectFirst;
    connectFirst.token = "tok";
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &connectFirst, false);
    ASSERT_TRUE(pumpUntilPackets(link, server, 1));
    Body notice;
    notice.i32(int32_t(count));
    for (std::size_t i = 0; i < count; ++i) addMail(notice, uint32_t(50 + i), cases[i].kind, cases[i].gate);
    ASSERT_TRUE(server.send(FakeGameServer::frame(GMPKG_MAIL_LIST_NTF, notice.bytes())));
    ASSERT_TRUE(pumpUntilPackets(link, server, 1 + count));

    const std::vector<FakeGameServer::Packet> packets = server.packets();
    ASSERT_EQ(packets.size(), 1 + count);
    for (std::size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        Body expected;
        expected.text("tok").u32(c.roleId);
        if (c.msgId == GMPKG_GATE_UNLOCK_CONFIRM_REQ) expected.u32(c.gate);
        expected.u8(c.answer);
        EXPECT_EQ(packets[1 + i].msgId, c.msgId) << "kind " << int(c.kind);
        EXPECT_EQ(packets[1 + i].body, expected.bytes()) << "kind " << int(c.kind);
    }
}

}  // namespace
