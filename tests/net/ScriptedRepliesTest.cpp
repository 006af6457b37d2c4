#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "net/ProtoFixture.h"
#include "net/link/MsgPool.h"
#include "net/proto/SNetHeader.h"
#include "net/records/Records.h"
#include "support/net/ScriptedGameServer.h"

// The scripted server's standard replies are what the client awaits for each request (a request
// left unanswered holds every frame of a campaign for the network's patience) and decode whole
// as the client's own records.
namespace {

using Bytes = std::vector<std::uint8_t>;

struct ScriptedRepliesTest : ProtoFixture {
    // The request as the client frames it, with the header taken off as the server's framing does.
    template <class Record>
    FakeGameServer::Packet request(std::uint16_t id, const Record& record) {
        const Bytes packet = encode(id, record);
        FakeGameServer::Packet request;
        request.msgId = id;
        request.body.assign(packet.begin() + SNetHeader::kSize, packet.end());
        return request;
    }
};

TEST_F(ScriptedRepliesTest, EachRequestGetsTheReplyTheClientAwaits) {
    struct Case {
        const char* what;
        FakeGameServer::Packet request;
        std::function<void(const Bytes& reply)> check;
    };
    const Case cases[] = {
        {"1001 login", request(1001, tagGMPKG_LOGIN_REQ{"tk", "Ann", 7, 1}),
         [&](const Bytes& reply) {
             tagGMPKG_LOGIN_ACK ack;
             ASSERT_TRUE(decode(reply, ack));
             EXPECT_EQ(ack.roleId, ScriptedGameServer::kRoleId);
         }},
        {"1621 synchronisation", request(1621, tagGMPKG_CLIENT_DATA_SYNC_REQ{}),
         [&](const Bytes& reply) {
             tagGMPKG_CLIENT_DATA_SYNC_ACK ack;
             ASSERT_TRUE(decode(reply, ack));
             EXPECT_EQ(ack.result, 0);
         }},
        {"2601 friend list", request(2601, tagGMPKG_FRIENDS_OPEN_REQ{"tk"}),
         [&](const Bytes& reply) {
             tagGMPKG_FRIENDS_OPEN_ACK ack;
             ASSERT_TRUE(decode(reply, ack));
             EXPECT_TRUE(ack.friends.empty());
         }},
        {"2801 tasks", request(2801, tagGMPKG_TASK_LIST_REQ{"tk"}),
         [&](const Bytes& reply) {
             tagGMPKG_TASK_LIST_ACK ack;
             ASSERT_TRUE(decode(reply, ack));
             EXPECT_TRUE(ack.tasks.empty());
         }},
        {"2820 level ranking", request(2820, tagGMPKG_FRIEND_RANK_REQ{"tk", 1, 30}),
         [&](const Bytes& reply) {
             tagGMPKG_FRIEND_RANK_ACK ack;
             ASSERT_TRUE(decode(reply, ack));
             EXPECT_EQ(ack.gateId, 30u);
             EXPECT_EQ(ack.rankKind, 1);
         }},
        {"3001 sign-in state", request(3001, tagGMPKG_SIGNIN_INIT_REQ{"tk"}),
         [&](const Bytes& reply) {
             tagGMPKG_SIGNIN_INIT_ACK ack;
             ASSERT_TRUE(decode(reply, ack));
             EXPECT_EQ(ack.result, 0);
             EXPECT_EQ(ack.signin.allowSignin, 1);  // the home map opens the board by itself
             EXPECT_EQ(ack.signin.clientDay, 255);  // no day signed yet
             EXPECT_EQ(ack.signin.serverDay, 0);
         }},
        {"3003 sign-in", request(3003, tagGMPKG_SIGNIN_REQ{"tk"}),
         [&](const Bytes& reply) {
             tagGMPKG_SIGNIN_ACK ack;
             ASSERT_TRUE(decode(reply, ack));
             EXPECT_EQ(ack.result, 0);
         }},
        {"3103 kitchen", request(3103, tagGMPKG_FOOD_LIST_REQ{"tk"}),
         [&](const Bytes& reply) {
             tagGMPKG_FOOD_LIST_ACK ack;
             ASSERT_TRUE(decode(reply, ack));
             EXPECT_EQ(ack.kitchenLevel, 1u);
             EXPECT_TRUE(ack.foods.empty());
         }},
    };
    const auto replies = ScriptedGameServer::standardReplies();
    EXPECT_EQ(replies.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = replies.find(c.request.msgId);
        ASSERT_NE(reply, replies.end());
        const Bytes packet = reply->second(c.request);
        ASSERT_GE(packet.size(), std::size_t(SNetHeader::kSize));
        EXPECT_EQ(SNetHeader::read(packet.data()).msgId, MsgPool::awaitedReply(c.request.msgId));
        c.check(packet);
    }
}

// Signed once, the board's first day is the last signed and today is closed; a second sign-in on
// the same day is refused. Each table keeps its own board.
TEST_F(ScriptedRepliesTest, TheSignInBoardIsANewPlayersUntilTodayIsSigned) {
    const auto replies = ScriptedGameServer::standardReplies();
    const auto state = [&] {
        tagGMPKG_SIGNIN_INIT_ACK ack;
        EXPECT_TRUE(decode(replies.at(3001)(request(3001, tagGMPKG_SIGNIN_INIT_REQ{"tk"})), ack));
        return ack.signin;
    };
    const auto signIn = [&] {
        tagGMPKG_SIGNIN_ACK ack;
        EXPECT_TRUE(decode(replies.at(3003)(request(3003, tagGMPKG_SIGNIN_REQ{"tk"})), ack));
        return ack.result;
    };
    EXPECT_EQ(state().allowSignin, 1);
    EXPECT_EQ(signIn(), 0);
    const auto signedToday = state();
    EXPECT_EQ(signedToday.allowSignin, 0);
    EXPECT_EQ(signedToday.clientDay, signedToday.serverDay);
    EXPECT_NE(signIn(), 0);

    const auto another = ScriptedGameServer::standardReplies();
    tagGMPKG_SIGNIN_INIT_ACK fresh;
    ASSERT_TRUE(decode(another.at(3001)(request(3001, tagGMPKG_SIGNIN_INIT_REQ{"tk"})), fresh));
    EXPECT_EQ(fresh.signin.allowSignin, 1);
}

}  // namespace
