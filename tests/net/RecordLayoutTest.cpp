/*
 * Checks records against bodies spelled out with the Body builder, whose chained calls follow the
 * wire order. Outgoing records are encoded and compared as whole packets, header included, while
 * replies go the other way: a built body is decoded into a fresh record and its fields are
 * compared one by one. Neighbouring fields mostly carry different values, so two that changed
 * places would show. Array sizes are asserted before an element is read, since indexing an empty
 * vector is undefined.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/ProtoFixture.h"
#include "net/records/Records.h"
#include "support/net/FakeGameServer.h"

// The wire layouts of the records the client builds or reads, written out byte by byte: every
// field in order, at its width and byte order. The round-trip tests are generated from the record
// table and cannot tell a field of the wrong width or place; these can.
namespace {

using Bytes = std::vector<std::uint8_t>;
using Body = FakeGameServer::Body;

using LayoutFixture = ProtoFixture;

// Each case pairs an encoder with the body it must produce. For 1001 that body is 4 + 2 for the
// token, 4 + 3 for the name and two single bytes, 15 in total, so the packet is 21 bytes long.
TEST_F(LayoutFixture, RequestsAreWrittenFieldByField) {
    struct Case {
        const char* what;
        std::function<Bytes()> encoded;
        std::uint16_t id;
        Body expected;
    };
    // The returned function holds its own copy of the record and encodes it when the loop calls
    // it.
    auto with = [this](std::uint16_t id, auto record) { return [this, id, record] { return encode(id, record); }; };

    tagGMPKG_CLIENT_DATA_SYNC_REQ sync;
    sync.token = "tk";
    sync.coinReason = 8;
    sync.syncData.checkPoint = 2;
    // Four different bytes make the byte order visible: they must appear as 0A 0B 0C 0D, and a
    // swapped write would give 0D 0C 0B 0A.
    sync.syncData.lastLocalChangeTime = 0x0A0B0C0D;
    // Two items here and two scores below show that elements follow each other without padding.
    // The shop and recipe lists have the same shape, so their different contents are what tells
    // them apart.
    sync.syncData.bagItems = {{4, 1}, {1000, 250}};
    sync.syncData.shopItems = {{1007, 2}};
    sync.syncData.recipeItems = {{5, 3}};
    sync.syncData.gateScores = {{1, 900, 3}, {2, 0, 0}};
    sync.syncData.property = {1, 2, 3, 4};

    // In 1621 each list is preceded by a signed 32-bit count, while the four property numbers have
    // none because their number is fixed. The body comes to 10 + 8 + 20 + 12 + 12 + 28 + 16 = 106
    // bytes.
    const Case cases[] = {
        {"1001 login", with(1001, tagGMPKG_LOGIN_REQ{"tk", "Ann", 7, 1}), 1001, Body().text("tk").text("Ann").u8(7).u8(1)},
        {"2613 friend answer", with(2613, tagGMPKG_FRIENDS_ADD_CONFIRM_REQ{"tk", 0x01020304, 3}), 2613, Body().text("tk").u32(0x01020304).u8(3)},
        {"2654 energy answer", with(2654, tagGMPKG_VIGOR_GAIN_CONFIRM_REQ{"tk", 9, 5}), 2654, Body().text("tk").u32(9).u8(5)},
        {"2609 random candidates", with(2609, tagGMPKG_FRIENDS_RAND_FIND_REQ{"tk", 5}), 2609, Body().text("tk").u8(5)},
        {"2701 ask for floor help", with(2701, tagGMPKG_GATE_UNLOCK_REQ{"tk", 45, 12}), 2701, Body().text("tk").u32(45).u32(12)},
        {"2704 floor help answer", with(2704, tagGMPKG_GATE_UNLOCK_CONFIRM_REQ{"tk", 12, 45, 2}), 2704, Body().text("tk").u32(12).u32(45).u8(2)},
        {"2710 invitation code", with(2710, tagGMPKG_CHESTS_GIVE_REQ{"tk", 123456}), 2710, Body().text("tk").u32(123456)},
        {"2712 open a chest", with(2712, tagGMPKG_CHESTS_OPEN_REQ{"tk", 77, 4}), 2712, Body().text("tk").u32(77).u8(4)},
        {"2803 reopen a task", with(2803, tagGMPKG_TASK_RESTART_REQ{"tk", 6}), 2803, Body().text("tk").u8(6)},
        {"2820 level ranking", with(2820, tagGMPKG_FRIEND_RANK_REQ{"tk", 1, 30}), 2820, Body().text("tk").u8(1).u32(30)},
        {"3109 speed up a food", with(3109, tagGMPKG_FOOD_ACC_REQ{"tk", 3}), 3109, Body().text("tk").u32(3)},
        {"1621 synchronisation", with(1621, sync), 1621,
         Body().text("tk").u32(8).u32(2).u32(0x0A0B0C0D)
             .i32(2).u32(4).u32(1).u32(1000).u32(250)
             .i32(1).u32(1007).u32(2)
             .i32(1).u32(5).u32(3)
             .i32(2).u32(1).u32(900).u32(3).u32(2).u32(0).u32(0)
             .u32(1).u32(2).u32(3).u32(4)},
    };
    for (const Case& c : cases) {
        // Comparing the framed packet checks the id, the length and the check byte along with the
        // fields.
        EXPECT_EQ(c.encoded(), FakeGameServer::frame(c.id, c.expected.bytes())) << c.what;
    }
}

TEST_F(LayoutFixture, LoginReplyIsReadFieldByField) {
    tagGMPKG_LOGIN_ACK reply;
    // The result is the second number here, after loginCode. Negative values in loginCode and
    // loginValue show that both are read as signed, since an unsigned read would give 4294967294
    // for -2.
    ASSERT_TRUE(decode(1002, Body().i32(-2).i32(0).u32(0x00010203).i32(-5).u8(9).text("hello"), reply));
    EXPECT_EQ(reply.loginCode, -2);
    EXPECT_EQ(reply.result, 0);
    EXPECT_EQ(reply.roleId, 0x00010203u);
    EXPECT_EQ(reply.loginValue, -5);
    EXPECT_EQ(reply.loginFlag, 9);
    EXPECT_EQ(reply.loginText, "hello");
}

TEST_F(LayoutFixture, EnergyRepliesAreReadFieldByField) {
    tagGMPKG_VIGOR_GAIN_CONFIRM_ACK confirmed;
    // Result 6 does not shorten this reply: both bytes after it are still read.
    ASSERT_TRUE(decode(2655, Body().i32(6).u8(3).u8(2), confirmed));
    EXPECT_EQ(confirmed.result, 6);
    EXPECT_EQ(confirmed.answer, 3);
    EXPECT_EQ(confirmed.remaining, 2);
    tagGMPKG_FRIENDS_FIND_ACK found;
    // The leading number is 1 and the friend's fields follow all the same, so 2604 has no tail
    // that a non-zero value would drop.
    ASSERT_TRUE(decode(2604, Body().i32(1).u32(8).text("Bo").u8(4).u32(61).u8(2), found));
    EXPECT_EQ(found.name, "Bo");
    EXPECT_EQ(found.iconId, 4);
    EXPECT_EQ(found.level, 61u);
    EXPECT_EQ(found.stars, 2);
}

// 2658 is a result and one byte; 2610 carries its candidates only on success, so a refusal is
// the result alone, however many entries the record holds.
TEST_F(LayoutFixture, EnergyFeedbackAndRefusedCandidatesAreLaidOutFieldByField) {
    EXPECT_EQ(encode(2658, tagGMPKG_VIGOR_FEEDBACK_ACK{6, 3}), FakeGameServer::frame(2658, Body().i32(6).u8(3).bytes()));
    tagGMPKG_VIGOR_FEEDBACK_ACK feedback;
    ASSERT_TRUE(decode(2658, Body().i32(0).u8(4), feedback));
    EXPECT_EQ(feedback.result, 0);
    EXPECT_EQ(feedback.remaining, 4);

    tagGMPKG_FRIENDS_RAND_FIND_ACK refused;
    refused.result = 2;
    // The entry is put in on purpose: if the encoder wrote it, the packet would be longer than the
    // four-byte body expected below.
    refused.friends = {tagGMDT_FRIENDS{}};
    EXPECT_EQ(encode(2610, refused), FakeGameServer::frame(2610, Body().i32(2).bytes()));
    tagGMPKG_FRIENDS_RAND_FIND_ACK readRefused;
    ASSERT_TRUE(decode(2610, Body().i32(2), readRefused));
    EXPECT_EQ(readRefused.result, 2);
    EXPECT_TRUE(readRefused.friends.empty());

    tagGMPKG_FRIENDS_RAND_FIND_ACK found;
    // The last three values, four bytes together, are not compared, but they belong to the entry
    // and the body would be cut short without them.
    ASSERT_TRUE(decode(2610,
                       Body().i32(0).i32(1).u32(0x0A0B0C0D).text("Fy").u8(6).u32(12).u8(7).u32(900)
                           .u8(1).u16(2).u8(3),
                       found));
    ASSERT_EQ(found.friends.size(), 1u);
    EXPECT_EQ(found.friends[0].roleId, 0x0A0B0C0Du);
    EXPECT_EQ(found.friends[0].name, "Fy");
    EXPECT_EQ(found.friends[0].iconId, 6);
    EXPECT_EQ(found.friends[0].level, 12u);
    EXPECT_EQ(found.friends[0].stars, 7);
    EXPECT_EQ(found.friends[0].score, 900u);
}

// 6010 holds the protocol's only little-endian field, the first field of each friend entry.
TEST_F(LayoutFixture, FriendsPackageWritesItsHost32FieldLittleEndian) {
    // The first field of a friend entry must go out as 04 03 02 01, while the number in field2
    // goes out as 0A 0B 0C 0D. Both orders in one record show that the swap stays with its one
    // field.
    tagDBPKG_FRIENDS_BAG bag;
    bag.friends = {{0x01020304, 5}};
    bag.field2 = {0x0A0B0C0D};
    bag.field3 = "ab";
    bag.field4 = 0x11223344;
    bag.rewards = {{0x0102, 3}};
    const Body expected = Body().i32(1).h32(0x01020304).u8(5)
                              .i32(1).u32(0x0A0B0C0D)
                              .text("ab")
                              .u32(0x11223344)
                              .i32(1).u16(0x0102).u8(3);
    // Both directions are compared with the same bytes. A writer and a reader that were wrong in
    // the same way would still agree with each other, but not with these.
    EXPECT_EQ(encode(6010, bag), FakeGameServer::frame(6010, expected.bytes()));
    tagDBPKG_FRIENDS_BAG read;
    ASSERT_TRUE(decode(6010, expected, read));
    ASSERT_EQ(read.friends.size(), 1u);
    EXPECT_EQ(read.friends[0].field1, 0x01020304u);
    EXPECT_EQ(read.friends[0].field2, 5);
}

TEST_F(LayoutFixture, MailListIsReadFieldByField) {
    tagGMPKG_MAIL_LIST_NTF notice;
    // 2901 has no result, so the body opens with the list's count. One mail is 23 bytes plus the
    // sender's name, here 25, which makes 29 with the count.
    ASSERT_TRUE(decode(2901,
                       Body().i32(1).u32(500).u32(42).text("Cy").u8(3).u32(17).u8(9).u8(21).u32(45),
                       notice));
    ASSERT_EQ(notice.mails.size(), 1u);
    // The reference points into notice.mails, so that list must not be changed while it is in use.
    const tagGMDT_MAIL& mail = notice.mails[0];
    EXPECT_EQ(mail.mailId, 500u);
    EXPECT_EQ(mail.senderId, 42u);
    EXPECT_EQ(mail.senderName, "Cy");
    EXPECT_EQ(mail.senderIconId, 3);
    EXPECT_EQ(mail.senderLevel, 17u);
    EXPECT_EQ(mail.senderStars, 9);
    EXPECT_EQ(mail.mailType, 21);
    EXPECT_EQ(mail.gateId, 45u);
}

TEST_F(LayoutFixture, InvitationListIsReadFieldByField) {
    tagGMPKG_CHESTS_LIST_ACK list;
    // The codeUsed byte stands between the result and the count. Read in the wrong order, it would
    // shift the count by one byte and turn 1 into a much larger number.
    ASSERT_TRUE(decode(2715, Body().i32(0).u8(1).i32(1).u32(31).text("Di").u8(5).u32(40).u8(6).u32(0x9), list));
    EXPECT_EQ(list.codeUsed, 1);
    ASSERT_EQ(list.invited.size(), 1u);
    EXPECT_EQ(list.invited[0].roleId, 31u);
    EXPECT_EQ(list.invited[0].name, "Di");
    EXPECT_EQ(list.invited[0].iconId, 5);
    EXPECT_EQ(list.invited[0].passNum, 40u);
    EXPECT_EQ(list.invited[0].starNum, 6);
    EXPECT_EQ(list.invited[0].rewardFlags, 0x9u);
}

TEST_F(LayoutFixture, TaskRankingAndKitchenRepliesAreReadFieldByField) {
    tagGMPKG_TASK_LIST_ACK tasks;
    // A task entry is six bytes with its 32-bit time at offset 1, so the fields are packed without
    // alignment.
    ASSERT_TRUE(decode(2802, Body().i32(0).u8(2).i32(1).u8(3).u32(0x11223344).u8(1), tasks));
    EXPECT_EQ(tasks.todayTask, 2);
    ASSERT_EQ(tasks.tasks.size(), 1u);
    EXPECT_EQ(tasks.tasks[0].day, 3);
    EXPECT_EQ(tasks.tasks[0].startTime, 0x11223344u);
    EXPECT_EQ(tasks.tasks[0].restarted, 1);

    tagGMPKG_FRIEND_RANK_ACK ranking;
    // The reply gives the 32-bit gateId before the rankKind byte, while request 2820 sends the
    // single byte first. The entries have the layout of friend entries.
    ASSERT_TRUE(decode(2821,
                       Body().i32(0).u32(30).u8(1).i32(1).u32(5).text("Ed").u8(2).u32(33).u8(3).u32(7000)
                           .u8(0).u16(0).u8(0),
                       ranking));
    EXPECT_EQ(ranking.gateId, 30u);
    EXPECT_EQ(ranking.rankKind, 1);
    ASSERT_EQ(ranking.entries.size(), 1u);
    EXPECT_EQ(ranking.entries[0].level, 33u);
    EXPECT_EQ(ranking.entries[0].score, 7000u);

    tagGMPKG_FOOD_LIST_ACK kitchen;
    // A food entry is two 16-bit numbers and two 32-bit ones, 12 bytes. Reading the first pair at
    // the wrong width would merge 2 and 4 into 0x00020004.
    ASSERT_TRUE(decode(3104,
                       Body().i32(0).u32(3).u32(1).u32(99).i32(1).u16(2).u16(4).u32(5).u32(125),
                       kitchen));
    EXPECT_EQ(kitchen.kitchenLevel, 3u);
    EXPECT_EQ(kitchen.usedPicks, 1u);
    EXPECT_EQ(kitchen.foodValue, 99u);
    ASSERT_EQ(kitchen.foods.size(), 1u);
    EXPECT_EQ(kitchen.foods[0].foodType, 2);
    EXPECT_EQ(kitchen.foods[0].level, 4);
    EXPECT_EQ(kitchen.foods[0].changeTime, 5u);
    EXPECT_EQ(kitchen.foods[0].remainSeconds, 125u);

    tagGMPKG_SIGNIN_INIT_ACK signin;
    // The countdown 0x0102 is 258, and read in the wrong byte order it would be 513.
    ASSERT_TRUE(decode(3002, Body().i32(0).u8(4).u8(3).u8(1).u8(2).u16(0x0102), signin));
    EXPECT_EQ(signin.signin.serverDay, 4);
    EXPECT_EQ(signin.signin.clientDay, 3);
    EXPECT_EQ(signin.signin.allowSignin, 1);
    EXPECT_EQ(signin.signin.supplementCount, 2);
    EXPECT_EQ(signin.signin.giftBagCountdown, 0x0102);
}

TEST_F(LayoutFixture, SynchronisationReplyCarriesTheStateOnlyOnResult33) {
    // The state has the order used in request 1621. The shop and recipe lists are empty, yet their
    // zero counts must be present, or the scores would be read from the wrong place.
    const Body full = Body().i32(33).u32(9).u32(77)
                          .i32(1).u32(1002).u32(30)
                          .i32(0)
                          .i32(0)
                          .i32(1).u32(9).u32(5).u32(2)
                          .u32(1).u32(2).u32(20).u32(4);
    tagGMPKG_CLIENT_DATA_SYNC_ACK reply;
    ASSERT_TRUE(decode(1622, full, reply));
    EXPECT_EQ(reply.syncData.checkPoint, 9u);
    EXPECT_EQ(reply.syncData.lastLocalChangeTime, 77u);
    ASSERT_EQ(reply.syncData.bagItems.size(), 1u);
    EXPECT_EQ(reply.syncData.bagItems[0].count, 30u);
    ASSERT_EQ(reply.syncData.gateScores.size(), 1u);
    EXPECT_EQ(reply.syncData.gateScores[0].score, 5u);
    // The property numbers are 1, 2, 20 and 4, so starRank is the second and step the fourth.
    EXPECT_EQ(reply.syncData.property.starRank, 2u);
    EXPECT_EQ(reply.syncData.property.step, 4u);

    // A new record is used so that an empty bag means nothing was read, not that old items were
    // cleared.
    tagGMPKG_CLIENT_DATA_SYNC_ACK unchanged;
    ASSERT_TRUE(decode(1622, Body().i32(0), unchanged));
    EXPECT_TRUE(unchanged.syncData.bagItems.empty());
}

}  // namespace
