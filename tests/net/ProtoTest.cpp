/*
 * Drives the protocol object with whole packets: records are encoded and compared with bytes
 * framed by hand, and framed packets are decoded to see which are accepted. A packet is a six-byte
 * header (0xA0, a check byte, the body length and the id, both high byte first) followed by the
 * body. Encode returns the length of the whole packet or -1, and Decode returns 1 or -1. The
 * fixture's hook collects the ids that reach dispatch, and that list grows until a test clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "net/proto/CGameServerProto.h"
#include "net/records/Records.h"
#include "support/net/FakeGameServer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Body = FakeGameServer::Body;

// A codec that records which messages reached their handlers.
struct ProtoFixture : testing::Test {
    ProtoFixture() {
        proto.Init();
        // The hook captures this, which holds because proto is a member and ends together with the
        // fixture.
        proto.setDispatchHook([this](std::uint16_t id, const std::uint8_t*, int) { dispatched.push_back(id); });
    }
    int decode(const Bytes& packet) {
        // The id comes from header bytes 4 and 5, so a packet passed here needs at least its six
        // header bytes.
        return proto.Decode(std::uint16_t((packet[4] << 8) | packet[5]), packet.data(), int(packet.size()));
    }
    CGameServerProto proto;
    std::vector<std::uint16_t> dispatched;
};

TEST_F(ProtoFixture, FriendFindRequestGoldenBytes) {
    tagGMPKG_FRIENDS_FIND_REQ request;
    request.token = std::string(32, 'T');
    request.roleId = 7;
    Bytes out(1024);
    const int length = proto.Encode(GMPKG_FRIENDS_FIND_REQ, &request, out.data(), int(out.size()));
    // A text travels as a four-byte length and its bytes without a terminator, so the body is 4 +
    // 32 + 4 = 40 bytes and the packet 6 + 40 = 46.
    ASSERT_EQ(length, 46);
    out.resize(std::size_t(length));
    EXPECT_EQ(out, FakeGameServer::frame(2603, Body().text(std::string(32, 'T')).u32(7).bytes()));
    EXPECT_EQ(out[0], 0xA0);
    EXPECT_EQ(out[1], 8);
    EXPECT_EQ((out[2] << 8) | out[3], 40);
    EXPECT_EQ((out[4] << 8) | out[5], 2603);
}

TEST_F(ProtoFixture, EncodeRefusesWhatCannotBeSent) {
    tagGMPKG_FRIENDS_FIND_REQ request;
    Bytes out(1024);
    EXPECT_EQ(proto.Encode(2611, &request, out.data(), 1024), -1);
    EXPECT_EQ(proto.Encode(GMPKG_FRIENDS_FIND_REQ, &request, nullptr, 1024), -1);
    EXPECT_EQ(proto.Encode(GMPKG_FRIENDS_FIND_REQ, &request, out.data(), 5), -1);
    // With an empty token the packet needs 6 header bytes, 4 for the text's length and 4 for
    // roleId. A buffer of 13 is refused and one of exactly 14 is filled to its end.
    EXPECT_EQ(proto.Encode(GMPKG_FRIENDS_FIND_REQ, &request, out.data(), 6 + 4 + 4 - 1), -1);
    EXPECT_EQ(proto.Encode(GMPKG_FRIENDS_FIND_REQ, &request, out.data(), 6 + 4 + 4), 14);
    // The golden test sends 32 characters, the longest token that fits, so 33 fails however large
    // the buffer is.
    request.token = std::string(33, 'T');
    EXPECT_EQ(proto.Encode(GMPKG_FRIENDS_FIND_REQ, &request, out.data(), 1024), -1);
}

// The header's 16-bit body length is the only size limit of an encoded packet.
TEST_F(ProtoFixture, EncodeIsBoundedByTheSixteenBitBodyLength) {
    auto mailWithNames = [](std::size_t names) {
        tagDBDT_SYS_MAIL mail;
        mail.roleNames.resize(names);
        for (auto& name : mail.roleNames) name.field1 = std::string(31, 'n');  // 35 bytes each
        return mail;
    };
    // One megabyte is far beyond what the header can state, so a refusal below cannot come from a
    // lack of room.
    Bytes out(1 << 20);
    // Each name takes 4 + 31 = 35 bytes, and 16 bytes are set aside for the rest of the record.
    // (65535 - 16) / 35 gives 1871 names, or 65485 bytes. One name more makes 65520, and with the
    // 16 that is 65536, one past the largest 16-bit length.
    const tagDBDT_SYS_MAIL fits = mailWithNames((0xFFFF - 16) / 35);
    const int length = proto.Encode(DBDT_SYS_MAIL, &fits, out.data(), int(out.size()));
    ASSERT_GT(length, 65000);
    EXPECT_EQ((out[2] << 8) | out[3], length - 6);
    const tagDBDT_SYS_MAIL tooLarge = mailWithNames((0xFFFF - 16) / 35 + 1);
    EXPECT_EQ(proto.Encode(DBDT_SYS_MAIL, &tooLarge, out.data(), int(out.size())), -1);
}

TEST_F(ProtoFixture, EveryCatalogueIdIsRegisteredInAllThreeTables) {
    // The catalogue is expanded into a plain list of ids, so a message added there is checked here
    // without further edits, apart from the count below.
    const std::uint16_t ids[] = {
#define BS_MESSAGE(id, Record, direction) id,
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
    };
    EXPECT_EQ(sizeof ids / sizeof ids[0], 84u);
    for (const std::uint16_t id : ids) {
        EXPECT_NE(proto.FindEncodeFunc(id), nullptr) << id;
        EXPECT_NE(proto.FindDecodeFunc(id), nullptr) << id;
        EXPECT_NE(proto.FindDecodeProcFunc(id), nullptr) << id;
    }
    // 2611 stands for an id without a handler: the lookup gives null instead of a default
    // function.
    EXPECT_EQ(proto.FindDecodeProcFunc(2611), nullptr);
    EXPECT_EQ(CGameServerProto::CheckSum(nullptr), 15);
}

TEST_F(ProtoFixture, PacketsThatDecodeReachTheirHandlersOthersAreDropped) {
    struct Case {
        const char* what;
        Bytes packet;
        bool dispatched;
    };
    // A non-zero result ends a 2602 body, so these four bytes are a complete reply.
    const Bytes okBody = Body().i32(5).bytes();
    Bytes badCheck = FakeGameServer::frame(2602, okBody);
    // The cast wraps 255 to 0, so the check byte differs from the right one whatever its value
    // was.
    badCheck[1] = std::uint8_t(badCheck[1] + 1);
    const Case cases[] = {
        {"2602 with result 5 and nothing else", FakeGameServer::frame(2602, okBody), true},
        {"check byte off by one", badCheck, false},
        {"2602 with result 0 and 51 friends", FakeGameServer::frame(2602, Body().i32(0).i32(51).bytes()), false},
        {"2602 with result 0 and a negative count", FakeGameServer::frame(2602, Body().i32(0).i32(-3).bytes()), true},
        {"1008 nobody sends", FakeGameServer::frame(1008, Body().text("tok").i32(2).bytes()), true},
        {"unknown id 2611", FakeGameServer::frame(2611, okBody), false},
        {"unknown id 9999", FakeGameServer::frame(9999, okBody), false},
        {"body cut short", FakeGameServer::frame(2652, Body().i32(0).bytes()), false},
        {"header only", FakeGameServer::frame(2606, Bytes()), false},
    };
    for (const Case& c : cases) {
        // Without the clear, ids from earlier cases would be counted again in the size check.
        dispatched.clear();
        const int result = decode(c.packet);
        EXPECT_EQ(result, c.dispatched ? 1 : -1) << c.what;
        EXPECT_EQ(dispatched.size(), c.dispatched ? 1u : 0u) << c.what;
    }
    EXPECT_EQ(proto.Decode(2602, nullptr, 10), -1);
    // Five bytes cannot hold the header, and okBody itself has just four, so the refusal has to
    // rest on the length before any header byte is read.
    EXPECT_EQ(proto.Decode(2602, okBody.data(), 5), -1);
}

// Counted arrays at their limit decode; one element more is dropped.
TEST_F(ProtoFixture, ArrayLimitsOnReceipt) {
    // The count is written as given and followed by that many ids, so an over-limit packet is well
    // formed apart from its count. 2905 has no leading result, hence the flag.
    auto idList = [](std::uint16_t id, bool withResult, int count) {
        Body body;
        if (withResult) body.i32(0);
        body.i32(count);
        for (int i = 0; i < count; ++i) body.u32(std::uint32_t(i));
        return FakeGameServer::frame(id, body.bytes());
    };
    auto friendList = [](int count) {
        Body body;
        body.i32(0).i32(count);
        for (int i = 0; i < count; ++i) body.u32(1).text("f").u8(1).u32(2).u8(3).u32(4).u8(0).u16(0).u8(0);
        return FakeGameServer::frame(2602, body.bytes());
    };
    EXPECT_EQ(decode(idList(2660, true, 50)), 1);
    EXPECT_EQ(decode(idList(2660, true, 51)), -1);
    EXPECT_EQ(decode(idList(2660, true, 0)), 1);
    EXPECT_EQ(decode(idList(2905, false, 30)), 1);
    EXPECT_EQ(decode(idList(2905, false, 31)), -1);
    EXPECT_EQ(decode(friendList(50)), 1);
    EXPECT_EQ(decode(friendList(51)), -1);
    // Offset 10 is 6 header bytes plus the 4-byte result. Setting 0x80 there turns the count 0
    // into 0x80000000, the lowest signed 32-bit value.
    Bytes topBit = idList(2660, true, 0);
    topBit[10] = 0x80;  // the count's first byte: a negative count reads as an empty list
    EXPECT_EQ(decode(topBit), 1);
}

TEST_F(ProtoFixture, DecodeIntoCallersRecord) {
    Body body;
    body.i32(0).i32(2);
    for (std::uint32_t id : {11u, 12u}) {
        body.u32(id).text("n" + std::to_string(id)).u8(3).u32(40).u8(5).u32(600).u8(0).u16(0).u8(0);
    }
    const Bytes packet = FakeGameServer::frame(2602, body.bytes());
    tagGMPKG_FRIENDS_OPEN_ACK reply;
    // This form fills the caller's record and takes its size as well. The reply is asserted before
    // its list is indexed.
    ASSERT_EQ(proto.Decode(2602, packet.data(), int(packet.size()), &reply, sizeof reply), 1);
    ASSERT_EQ(reply.friends.size(), 2u);
    EXPECT_EQ(reply.friends[1].roleId, 12u);
    EXPECT_EQ(reply.friends[1].name, "n12");
    EXPECT_EQ(reply.friends[1].score, 600u);
    EXPECT_TRUE(dispatched.empty()) << "the record form calls no handler";
}

// Body sizes the replies must have on the wire.
TEST_F(ProtoFixture, OptionalTailsSetTheBodyLength) {
    struct Case {
        const char* what;
        std::uint16_t id;
        std::function<int(Bytes&)> encode;
        int bodyLength;
    };
    // The record is captured by value, so each case owns its copy and the encoder can be run after
    // the loop reaches it.
    auto encodeWith = [this](std::uint16_t id, auto record) {
        return [this, id, record](Bytes& out) { return proto.Encode(id, &record, out.data(), int(out.size())); };
    };
    tagGMPKG_SIGNIN_INIT_ACK signinOk;
    tagGMPKG_SIGNIN_INIT_ACK signinFail;
    signinFail.result = 2;
    tagGMPKG_CHESTS_LIST_ACK chestsFail;
    chestsFail.result = 1;
    tagGMPKG_CLIENT_DATA_SYNC_ACK syncNoCopy;
    tagGMDT_FRIENDS friendEntry;
    friendEntry.name = "abcd";
    tagGMPKG_FRIENDS_OPEN_ACK oneFriend;
    oneFriend.friends.push_back(friendEntry);
    // A successful 3002 adds four single bytes and a 16-bit number to its result, 4 + 6 = 10. A
    // failed 2715 still sends one byte after the result. A friend entry is 22 bytes plus its name.
    const Case cases[] = {
        {"3002 result 0", 3002, encodeWith(3002, signinOk), 10},
        {"3002 result 2", 3002, encodeWith(3002, signinFail), 4},
        {"2715 result 1", 2715, encodeWith(2715, chestsFail), 5},
        {"1622 result 0", 1622, encodeWith(1622, syncNoCopy), 4},
        {"2602 with one friend named abcd", 2602, encodeWith(2602, oneFriend), 4 + 4 + 22 + 4},
    };
    for (const Case& c : cases) {
        Bytes out(1024);
        EXPECT_EQ(c.encode(out), 6 + c.bodyLength) << c.what;
    }
}

}  // namespace
