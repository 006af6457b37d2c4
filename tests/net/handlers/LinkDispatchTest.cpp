/*
 * Runs handlers through the real link: a fake server sends framed packets, the pump lets the link
 * process them, and the answers are compared byte for byte with what the server received. The
 * expected bodies are written field by field, so a change in field order or width shows up. The
 * pump has to run for anything to move, as these tests have no network thread.
 */
#include <unistd.h>

#include <csignal>

#include "HandlerFixture.h"
#include "support/net/LinkPump.h"
#include "support/net/FakeGameServer.h"

namespace {

using LinkDispatch = HandlerFixture;
using Body = FakeGameServer::Body;

// Writes one mail in wire order. Only the sender, the type and the gate matter to these tests; the
// other fields are fixed filler.
void addMail(Body& body, uint32_t sender, uint8_t type, uint32_t gate) {
    body.u32(1).u32(sender).text("sender").u8(2).u32(8).u8(1).u8(type).u32(gate);
}

// Mail answered at once goes back to the server from the handler, carrying the login token.
TEST_F(LinkDispatch, AutomaticAnswersToFriendMailReachTheServer) {
    // With the default action a SIGPIPE ends the process, so a link write that raised it could not
    // go unnoticed.
    std::signal(SIGPIPE, SIG_DFL);
    FakeGameServer server;
    ClientBase* link = ClientBase::Instance();
    link->init(FakeGameServer::host(), server.port());
    data().token = "tok";
    data().id = 77;
    data().unlockId = 3;

    tagGMPKG_FRIENDS_FIND_REQ connectFirst;
    connectFirst.token = "tok";
    // Brings the connection up; this request is packet 0, and the answers follow from packet 1.
    link->sendMsg(GMPKG_FRIENDS_FIND_REQ, &connectFirst, false);
    ASSERT_TRUE(pumpUntilPackets(link, server, 1));

    Body notice;
    // The number of mails comes first.
    notice.i32(3);
    // Type 21 is answered with the sender, the gate and 2; type 22 with the player's own id, the
    // gate and 3; type 2 with a friend confirmation that names the sender.
    addMail(notice, 40, 21, 45);
    addMail(notice, 41, 22, 60);
    addMail(notice, 42, 2, 0);
    ASSERT_TRUE(server.send(FakeGameServer::frame(GMPKG_MAIL_LIST_NTF, notice.bytes())));
    // The first request plus one answer for each of the three mails.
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
    // One post for the whole list, not one for each mail.
    EXPECT_EQ(log().keys(), std::vector<std::string>{ObserverName::FRIENDUI});
}

// A login that brings a new role asks for the server's copy of the player: the synchronisation
// says it follows a login by reason 1 and a change time of 0, whatever the save's own time is.
TEST_F(LinkDispatch, ALoginOfANewRoleSendsTheAfterLoginSynchronisation) {
    std::signal(SIGPIPE, SIG_DFL);
    FakeGameServer server;
    ClientBase* link = ClientBase::Instance();
    link->init(FakeGameServer::host(), server.port());
    // Connects without sending a request, so the synchronisation is the first packet the server
    // sees.
    ASSERT_TRUE(pumpUntilConnected(link));
    data().token = "tok";
    data().id = 1;
    data().gold = 40;
    data().silver = 500;
    data().physical = 12;
    data().lastLocalChangeTime = 1234;

    Body login;
    // The 9 is the new role id; it differs from the local id 1, which is what triggers the
    // synchronisation.
    login.i32(0).i32(0).u32(9).i32(0).u8(0).text("");
    ASSERT_TRUE(server.send(FakeGameServer::frame(GMPKG_LOGIN_ACK, login.bytes())));
    ASSERT_TRUE(pumpUntilPackets(link, server, 1));

    Body expected;
    expected.text("tok").u32(1).u32(0).u32(0);
    // Three pairs of id and count: gold, silver and physical under 1000, 1001 and 1002.
    expected.i32(3).u32(1000).u32(40).u32(1001).u32(500).u32(1002).u32(12);
    expected.i32(0);
    expected.i32(20);
    // Slots 5 to 24 make the twenty pairs announced above, and they are sent even though each
    // count is 0.
    for (std::uint32_t slot = 5; slot <= 24; ++slot) expected.u32(slot).u32(0);
    expected.i32(0);
    expected.u32(1).u32(1).u32(0).u32(2);
    const std::vector<FakeGameServer::Packet> packets = server.packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].msgId, GMPKG_CLIENT_DATA_SYNC_REQ);
    EXPECT_EQ(packets[0].body, expected.bytes());
    EXPECT_NE(data().lastLocalChangeTime, 0u) << "the save keeps its own time";
    EXPECT_EQ(log().keys(), std::vector<std::string>{ObserverName::LoginSuc});
}

}  // namespace
