/*
 * Feeds hand-built mail, friend, energy and invitation replies to their handlers and checks the
 * models they fill, the keys they post and the requests they send back. Most tests call a handler
 * directly and then read the shared singletons and static counters, so starting values and the
 * order of replies matter. One test connects the real link to a fake game server and compares the
 * answers byte for byte. Some tests also restart the fixture to see that a change outlives the
 * running state.
 */
#include <unistd.h>

#include <csignal>

#include "HandlerFixture.h"
#include "data/player/InviteFriends.h"
#include "data/player/Package.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/net/LinkPump.h"
#include "support/net/FakeGameServer.h"

namespace {

using Social = HandlerFixture;
using Keys = std::vector<std::string>;
using Body = FakeGameServer::Body;

// Icon 4, level 20 and 9 stars are the same for every mail, so a test can check that they reach
// the friend entry made from it. The gate matters only to the floor-help kinds.
tagGMDT_MAIL mail(uint8_t type, uint32_t sender, const std::string& name, uint32_t gate = 0) {
    tagGMDT_MAIL entry;
    entry.mailType = type;
    entry.senderId = sender;
    entry.senderName = name;
    entry.senderIconId = 4;
    entry.senderLevel = 20;
    entry.senderStars = 9;
    entry.gateId = gate;
    return entry;
}

// The notice is a local that ends with this call, so the tests read the model lists after the
// delivered record is gone.
void deliver(std::vector<tagGMDT_MAIL> mails) {
    tagGMPKG_MAIL_LIST_NTF notice;
    notice.mails = std::move(mails);
    ProcGMPKG_MAIL_LIST_NTF(&notice);
}

TEST_F(Social, MailsThatWaitForThePlayerFillTheirListsAndSendNothing) {
    // Type 1 goes to the friend requests, types 10, 11 and 13 to the energy list and type 20 to
    // the floor-help list. Type 99 lands in none of them and must not disturb the rest.
    deliver({mail(1, 11, "a"), mail(10, 12, "b"), mail(11, 13, "c"), mail(13, 14, "d"), mail(20, 15, "e", 45),
             mail(99, 16, "f")});
    const auto& requests = AddFriendModel::getInstance()->mailList;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].senderId, 11u);
    EXPECT_EQ(requests[0].senderName, "a");
    EXPECT_EQ(requests[0].senderIconId, 4);
    const auto& spirits = FreeSpiritModel::getInstance()->mailList;
    ASSERT_EQ(spirits.size(), 3u);
    EXPECT_EQ(spirits[0].mailType, 10);
    // First 10 and last 13: the list keeps the order of arrival.
    EXPECT_EQ(spirits[2].mailType, 13);
    EXPECT_EQ(spirits[2].senderId, 14u);
    const auto& helps = HelpUnlockModel::getInstance()->mailList;
    ASSERT_EQ(helps.size(), 1u);
    EXPECT_EQ(helps[0].gateId, 45u);
    EXPECT_EQ(sentCount(), 0u);
    EXPECT_TRUE(log().posts.empty());
}

// Each kind answered at once sends one request of its own with its own answer code, as the
// server receives it.
TEST_F(Social, MailsAnsweredAtOnceSendTheirOwnAnswerEach) {
    // The default action ends the process, so a send that raised SIGPIPE here would stop the whole
    // test run.
    std::signal(SIGPIPE, SIG_DFL);
    FakeGameServer server;
    ClientBase* link = ClientBase::Instance();
    link->init(FakeGameServer::host(), server.port());
    ASSERT_TRUE(pumpUntilConnected(link));
    data().token = "tok";
    data().id = 77;
    // Lock 3 goes with gate 45, the gate of every mail below; type 21 is answered only when the
    // two match.
    data().unlockId = 3;

    struct Case {
        uint8_t type;
        uint16_t msgId;
        Body body;
    };
    // Kinds that share a message id differ in the last byte, the answer code. The body names the
    // sender, 30, except for type 22, which carries the player's own id, 77.
    const Case cases[] = {
        {2, GMPKG_FRIENDS_ADD_CONFIRM_REQ, Body().text("tok").u32(30).u8(3)},
        {3, GMPKG_FRIENDS_ADD_CONFIRM_REQ, Body().text("tok").u32(30).u8(2)},
        {12, GMPKG_VIGOR_GAIN_CONFIRM_REQ, Body().text("tok").u32(30).u8(2)},
        {14, GMPKG_VIGOR_GAIN_CONFIRM_REQ, Body().text("tok").u32(30).u8(7)},
        {15, GMPKG_VIGOR_GAIN_CONFIRM_REQ, Body().text("tok").u32(30).u8(6)},
        {21, GMPKG_GATE_UNLOCK_CONFIRM_REQ, Body().text("tok").u32(30).u32(45).u8(2)},
        {22, GMPKG_GATE_UNLOCK_CONFIRM_REQ, Body().text("tok").u32(77).u32(45).u8(3)},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        deliver({mail(c.type, 30, "x", 45)});
        // The count rises before the wait, so the newest packet is at sent - 1. A timeout must end
        // the test here, because that index would lie past the end.
        ASSERT_TRUE(server.waitForPackets(++sent)) << int(c.type);
        const FakeGameServer::Packet packet = server.packets()[sent - 1];
        EXPECT_EQ(packet.msgId, c.msgId) << int(c.type);
        EXPECT_EQ(packet.body, c.body.bytes()) << int(c.type);
    }
    // One packet per mail in total; a second answer to an earlier mail would show up here.
    EXPECT_EQ(server.packets().size(), sent);
}

TEST_F(Social, AnAcceptedRequestAddsTheFriendEveryTime) {
    // The same mail twice is handled twice: role 31 is not looked up first, so the list holds two
    // entries and there are two posts and two answers.
    deliver({mail(2, 31, "kim"), mail(2, 31, "kim")});
    const auto friends = Friends::getInstance()->getFriendList();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[1].roleId, 31u);
    EXPECT_EQ(friends[1].level, 20u);
    EXPECT_EQ(friends[1].stars, 9u);
    EXPECT_EQ(friends[1].iconId, 4u);
    EXPECT_EQ(friends[1].name, "kim");
    EXPECT_EQ(log().keys(), (Keys{ObserverName::FRIENDUI, ObserverName::FRIENDUI}));
    EXPECT_EQ(sentCount(), 2u);
}

TEST_F(Social, FloorHelpCountsOnlyForTheLockThePlayerStandsAt) {
    player().setUnlockId(2);
    // At lock 2 a mail for gate 45 is neither counted nor answered, while gate 30 below is both.
    deliver({mail(21, 40, "h", 45)});
    EXPECT_EQ(data().unlockAgreeNum, 0u);
    EXPECT_EQ(sentCount(), 0u);
    deliver({mail(21, 40, "h", 30)});
    EXPECT_EQ(data().unlockAgreeNum, 1u);
    EXPECT_EQ(sentCount(), 1u);
    // The count must still be 1 after a restart, so keeping it in memory alone is not enough.
    ASSERT_TRUE(restart());
    EXPECT_EQ(data().unlockAgreeNum, 1u);
}

TEST_F(Social, FriendListAppendsAndRandomCandidatesReplaceOnlyOnSuccess) {
    // An entry made beforehand tells appending from replacing: it stays at index 0 and the reply's
    // friends follow at 1 and 2.
    Friends::getInstance()->addFriend(FriendsInfo{1, 1, 1, 1, "kept", ""});
    tagGMPKG_FRIENDS_OPEN_ACK open;
    open.friends = {friendEntry(2, "ann", 3, 12, 2), friendEntry(3, "bob", 5, 7, 1)};
    ProcGMPKG_FRIENDS_OPEN_ACK(&open);
    const auto friends = Friends::getInstance()->getFriendList();
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[1].name, "ann");
    EXPECT_EQ(friends[1].level, 12u);
    EXPECT_EQ(friends[2].roleId, 3u);
    EXPECT_EQ(FriendListReplies::count, 1u);
    EXPECT_EQ(log().keys(), (Keys{ObserverName::FRIENDUI}));
    // Drops the FRIENDUI post so that the last check sees only the two random searches.
    log().posts.clear();

    tagGMPKG_FRIENDS_RAND_FIND_ACK random;
    random.friends = {friendEntry(8, "cat", 1, 3, 0)};
    ProcGMPKG_FRIENDS_RAND_FIND_ACK(&random);
    // The failed reply comes with an emptied list. A handler that ignored the result would wipe
    // out "cat"; the search is still announced.
    random.result = 2;
    random.friends.clear();
    ProcGMPKG_FRIENDS_RAND_FIND_ACK(&random);
    const auto candidates = Friends::getInstance()->getRandomCandidates();
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].name, "cat");
    EXPECT_EQ(log().keys(), (Keys{ObserverName::FIND_RAND_FRIEND, ObserverName::FIND_RAND_FRIEND}));
}

TEST_F(Social, AFailedLookupKeepsTheLastPlayerFound) {
    tagGMPKG_FRIENDS_FIND_ACK found;
    found.level = 33;
    found.iconId = 6;
    found.name = "zed";
    // The snapshot value is stored with each post, so the pairs 1 and 0 expected below show that
    // isExist is already up to date when FINDUI is posted.
    log().snapshot = [] { return (long long)FindByIdAnswer::isExist; };
    ProcGMPKG_FRIENDS_FIND_ACK(&found);
    // Apart from the result this record holds defaults; copying them would overwrite level 33,
    // icon 6 and "zed".
    tagGMPKG_FRIENDS_FIND_ACK missing;
    missing.result = 1;
    ProcGMPKG_FRIENDS_FIND_ACK(&missing);
    EXPECT_EQ(log().posts, (std::vector<SeenPost>{{ObserverName::FINDUI, 1}, {ObserverName::FINDUI, 0}}));
    EXPECT_EQ(FindByIdAnswer::findInfo.level, 33u);
    EXPECT_EQ(FindByIdAnswer::findInfo.iconId, 6u);
    EXPECT_EQ(FindByIdAnswer::findInfo.name, "zed");
}

TEST_F(Social, AGainedBottleIsKeptWhateverTheResultAndOnlySuccessShowsTheToast) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    step();
    // Taken after a frame of the new scene, so later differences come from the replies. The toast
    // shows up as one more child.
    const std::size_t children = scene->getChildrenCount();
    tagGMPKG_VIGOR_GAIN_ACK reply;
    // The two replies cross the inputs: a failure that gained one bottle, then a success that
    // gained none. This ties the bottle to gained and the toast to the result.
    reply.result = 3;
    reply.gained = 1;
    ProcGMPKG_VIGOR_GAIN_ACK(&reply);
    EXPECT_EQ(player().getPackage()->getItemNum(1), 1);
    EXPECT_EQ(scene->getChildrenCount(), children);
    reply.result = 0;
    reply.gained = 0;
    ProcGMPKG_VIGOR_GAIN_ACK(&reply);
    EXPECT_EQ(player().getPackage()->getItemNum(1), 1);
    EXPECT_EQ(scene->getChildrenCount(), children + 1);
    ASSERT_TRUE(restart());
    EXPECT_EQ(player().getPackage()->getItemNum(1), 1);
}

// A refused take or give is announced too (each acknowledgement settles the oldest row waiting
// for one) but changes no counter; the row reads the result.
TEST_F(Social, EnergyGiftCountersFollowTheEchoedAnswer) {
    struct Case {
        int32_t result;
        uint8_t answer;
        // Expected counters after the reply, not input.
        int recive, send;
        Keys keys;
    };
    // Answers 3 and 5 set canRecive, answer 1 sets canSend and answer 2 touches neither and posts
    // nothing. Result 6 with answer 5 still updates its counter, so a nonzero result is not always
    // a refusal.
    const Case cases[] = {
        {0, 3, 4, 0, {ObserverName::SpiritAgreeANDGet}}, {6, 5, 2, 0, {ObserverName::SpiritAgreeANDGet}},
        {0, 1, 0, 2, {ObserverName::BegSpiritSend}},     {0, 2, 0, 0, {}},
        {1, 3, 0, 0, {ObserverName::SpiritAgreeANDGet}}, {4, 1, 0, 0, {ObserverName::BegSpiritSend}},
    };
    for (const Case& c : cases) {
        // The counters are static and would otherwise carry over from the row before.
        FreeSpiritModel::canRecive = 0;
        FreeSpiritModel::canSend = 0;
        log().posts.clear();
        tagGMPKG_VIGOR_GAIN_CONFIRM_ACK reply;
        reply.result = c.result;
        reply.answer = c.answer;
        // At most one of the two expected counters is nonzero, so their sum is the number the
        // server reports: 4 + 0 = 4 in the first row.
        reply.remaining = uint8_t(c.recive + c.send);
        ProcGMPKG_VIGOR_GAIN_CONFIRM_ACK(&reply);
        EXPECT_EQ(FreeSpiritModel::canRecive, c.recive) << c.result << "/" << int(c.answer);
        EXPECT_EQ(FreeSpiritModel::canSend, c.send) << c.result << "/" << int(c.answer);
        EXPECT_EQ(log().keys(), c.keys) << c.result << "/" << int(c.answer);
        EXPECT_EQ(EnergyAnswerResult::result, c.result);
    }
}

TEST_F(Social, SendCounterIsSetUsedUpOrKeptAndAlwaysAnnounced) {
    const struct {
        int32_t result;
        int send;
    } cases[] = {{0, 3}, {6, -1}, {2, -1}};
    for (const auto& c : cases) {
        tagGMPKG_VIGOR_FEEDBACK_ACK reply;
        reply.result = c.result;
        reply.remaining = 3;
        ProcGMPKG_VIGOR_FEEDBACK_ACK(&reply);
        EXPECT_EQ(FreeSpiritModel::canSend, c.send) << c.result;
    }
    EXPECT_EQ(log().posts.size(), 3u);
}

TEST_F(Social, AskedFriendsAreReplacedWhateverTheResult) {
    // Starting from {1, 2}, a reply with result 4 must still leave exactly {7}: nothing is
    // appended and nothing kept.
    FriendBegedModel::getInstance()->initBegedVec({1, 2});
    tagGMPKG_VIGOR_GAINROLES_ACK reply;
    reply.result = 4;
    reply.roleIds = {7};
    ProcGMPKG_VIGOR_GAINROLES_ACK(&reply);
    EXPECT_EQ(FriendBegedModel::getInstance()->getBegedVec(), std::vector<uint32_t>{7});
    EXPECT_EQ(log().keys(), Keys{ObserverName::EMAILFRIENDLIST});
}

TEST_F(Social, ChestListReplacesTheInvitedFriends) {
    // This earlier entry under key 5 has to disappear; the reply's friends are then found under 0
    // and 1.
    player().getInviteFriends()->setData({{5, new InviteFriendElem()}});
    tagGMDT_CHESTS first;
    first.roleId = 70;
    first.name = "ivy";
    first.iconId = 3;
    first.passNum = 14;
    first.starNum = 30;
    // 0x5 is binary 0101 and sets rewards one and three; 0xA below is 1010 and sets two and four.
    // Between them the friends cover all four bits.
    first.rewardFlags = 0x5;
    // The copy keeps role id 70, and both entries must survive, so the list is keyed by position
    // and not by role.
    tagGMDT_CHESTS second = first;
    second.rewardFlags = 0xA;
    tagGMPKG_CHESTS_LIST_ACK reply;
    reply.codeUsed = 0;
    reply.invited = {first, second};
    ProcGMPKG_CHESTS_LIST_ACK(&reply);
    const auto invited = player().getInviteFriends()->getInviteFriendList();
    ASSERT_EQ(invited.size(), 2u);
    const InviteFriendElem* one = invited.at(0);
    EXPECT_EQ(one->getID(), 70);
    EXPECT_EQ(one->getName(), "ivy");
    EXPECT_EQ(one->getIconId(), 3);
    EXPECT_EQ(one->getPassNum(), 14);
    EXPECT_EQ(one->getStarNum(), 30);
    EXPECT_TRUE(one->getRewardOneFlag());
    EXPECT_FALSE(one->getRewardTwoFlag());
    EXPECT_TRUE(one->getRewardThreeFlag());
    EXPECT_FALSE(one->getRewardFourFlag());
    const InviteFriendElem* two = invited.at(1);
    EXPECT_FALSE(two->getRewardOneFlag());
    EXPECT_TRUE(two->getRewardTwoFlag());
    EXPECT_TRUE(two->getRewardFourFlag());
    EXPECT_EQ(log().keys(), (Keys{ObserverName::INVITEUI, ObserverName::ShowActiCodeUI}));

    // With the code already used, the same list posts INVITEUI without ShowActiCodeUI.
    reply.codeUsed = 1;
    log().posts.clear();
    ProcGMPKG_CHESTS_LIST_ACK(&reply);
    EXPECT_EQ(log().keys(), Keys{ObserverName::INVITEUI});
}

}  // namespace
