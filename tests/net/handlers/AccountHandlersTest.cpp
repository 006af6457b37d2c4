/*
 * Calls the login and data synchronisation handlers directly with hand-filled replies, then checks
 * the player models, the notifications posted and the number of messages waiting in the link. The
 * order of sending and posting is seen through the log's snapshot, which is taken at the moment of
 * each post. A restart drops the player held in memory and loads the save again, so what is
 * checked after it must have been written by then.
 */
#include "HandlerFixture.h"
#include "app/HomeMapMarks.h"
#include "data/player/Package.h"
#include "data/player/Shop.h"

namespace {

using Account = HandlerFixture;
using Keys = std::vector<std::string>;

tagGMPKG_LOGIN_ACK loginReply(int32_t result, uint32_t roleId) {
    tagGMPKG_LOGIN_ACK reply;
    reply.result = result;
    reply.roleId = roleId;
    return reply;
}

TEST_F(Account, LoginOfTheKnownRoleSavesAndSendsNothing) {
    data().id = 7;
    // Records how many messages were already queued when a post arrived; the expected 0 below
    // means that nothing was sent before the announcement.
    log().snapshot = [] { return (long long)sentCount(); };
    tagGMPKG_LOGIN_ACK reply = loginReply(0, 7);
    ProcGMPKG_LOGIN_ACK(&reply);
    EXPECT_TRUE(player().IsLoginSuc());
    EXPECT_EQ(log().posts, (std::vector<SeenPost>{{ObserverName::LoginSuc, 0}}));
    // The id was set only in memory above, so finding it after the reload shows that the handler
    // saved.
    ASSERT_TRUE(restart());
    EXPECT_EQ(data().id, 7u);
}

TEST_F(Account, LoginOfANewRoleKeepsTheAccountAndAsksForTheServerCopyBeforeAnnouncing) {
    data().id = 1;
    data().userID = "player@example";
    data().passwd = "pw";
    log().snapshot = [] { return (long long)sentCount(); };
    tagGMPKG_LOGIN_ACK reply = loginReply(0, 9);
    ProcGMPKG_LOGIN_ACK(&reply);
    // The count of 1 shows that the request was queued before the post went out.
    EXPECT_EQ(log().posts, (std::vector<SeenPost>{{ObserverName::LoginSuc, 1}}));
    ASSERT_TRUE(restart());
    EXPECT_EQ(data().id, 9u);
    EXPECT_EQ(data().userID, "player@example");
    EXPECT_EQ(data().passwd, "pw");
}

TEST_F(Account, RepliesWithoutSuccessOrDataChangeNothing) {
    tagGMPKG_LOGIN_ACK login = loginReply(2, 9);
    ProcGMPKG_LOGIN_ACK(&login);
    EXPECT_FALSE(player().IsLoginSuc());
    EXPECT_EQ(data().id, 0u);
    // The result is left at its default, where fullReply sets 33, so the data filled in below has
    // to be ignored.
    tagGMPKG_CLIENT_DATA_SYNC_ACK sync;
    sync.syncData.checkPoint = 12;
    sync.syncData.bagItems = {{1000, 50}};
    ProcGMPKG_CLIENT_DATA_SYNC_ACK(&sync);
    EXPECT_EQ(data().checkPoint, 0u);
    EXPECT_EQ(data().gold, 0u);
    EXPECT_TRUE(log().posts.empty());
}

class Sync : public HandlerFixture {
protected:
    // A reply with data in each list. Its values are chosen to differ from the local state that
    // the first test prepares, so a value left over from before would show.
    static tagGMPKG_CLIENT_DATA_SYNC_ACK fullReply() {
        tagGMPKG_CLIENT_DATA_SYNC_ACK reply;
        reply.result = 33;
        tagDT_CLIENT_DATA_SYNC& sync = reply.syncData;
        sync.checkPoint = 12;
        sync.lastLocalChangeTime = 5;
        // Ids 1000, 1001 and 1002 end up as the gold, silver and physical counters, the others as
        // bag rows. Item 7 is expected to hold 5, so only the low 16 bits of 65541 count.
        sync.bagItems = {{1000, 123456}, {1001, 70000}, {1002, 45}, {7, 65536 + 5}, {9, 3}};
        sync.shopItems = {{3, 1}, {4, 2}};
        // The ids are all 0 because position decides: four counters to a group, so the fourth
        // entry is (1, 4) and the fifth is (2, 1).
        sync.recipeItems = {{0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}};
        sync.gateScores = {{1, 500, 3}, {2, 800, 2}};
        sync.property.unlockId = 2;
        sync.property.starRank = 3;
        sync.property.star = 5;
        sync.property.step = 6;
        return reply;
    }
};

TEST_F(Sync, ServerCopyReplacesTheLocalStateAndSurvivesARestart) {
    Package* bag = player().getPackage();
    bag->addItem(7, 2);
    bag->addItem(8, 4);
    player().getShop()->buyItem(3, 5);
    // This is the last counter the test uses, beyond the five that the reply carries.
    RecipeCounters::getInstance()->setCount(5, 4, 11);
    // The other tests of this class stay logged out, where nothing is sent.
    player().setLoginStatus(true);

    tagGMPKG_CLIENT_DATA_SYNC_ACK reply = fullReply();
    ProcGMPKG_CLIENT_DATA_SYNC_ACK(&reply);

    EXPECT_EQ(sentCount(), 1u) << "only the gold change synchronises";
    EXPECT_EQ(data().gold, 123456u);
    EXPECT_EQ(data().silver, 70000u);
    // The reply says 45, but the counter stops at 30.
    EXPECT_EQ(data().physical, 30u);
    EXPECT_EQ(bag->getItemNum(1000), 0);
    EXPECT_EQ(bag->getItemNum(7), 5);

    ASSERT_TRUE(restart());
    bag = player().getPackage();
    EXPECT_EQ(bag->getItemNum(7), 5) << "an item already held keeps its row";
    EXPECT_EQ(bag->getItemNum(8), 4) << "an item the server does not name keeps its row";
    EXPECT_EQ(bag->getItemNum(9), 3);
    // Rows 7, 8 and 9; the three counters take no row in the bag.
    EXPECT_EQ(bag->getAllItems().size(), 3u);
    EXPECT_EQ(data().gold, 123456u);
    EXPECT_EQ(data().silver, 70000u);
    EXPECT_EQ(data().physical, 30u);
    EXPECT_EQ(data().checkPoint, 12u);
    EXPECT_EQ(data().step, 6);
    EXPECT_EQ(data().star, 5u);
    EXPECT_EQ(data().unlockId, 2);
    EXPECT_EQ(data().starRank, 3);
    // The reply carried 5, and the save must not take over that time.
    EXPECT_NE(data().lastLocalChangeTime, 5u);
    EXPECT_EQ(player().getShop()->getBuyItemNum(3), 1) << "the server's count, not the sum";
    EXPECT_EQ(player().getShop()->getBuyItemNum(4), 2);
    const RecipeCounters* recipes = RecipeCounters::getInstance();
    EXPECT_EQ(recipes->getCount(1, 1), 6);
    EXPECT_EQ(recipes->getCount(1, 4), 9);
    EXPECT_EQ(recipes->getCount(2, 1), 10);
    EXPECT_EQ(recipes->getCount(5, 4), 11) << "a short list leaves the counts it does not reach";
    EXPECT_EQ(player().getBarrierScore(1), 500);
    EXPECT_EQ(player().getBarrierScore(2), 800);
}

TEST_F(Sync, OnlyTheFirstReplyWithDataRebuildsTheHomeMap) {
    tagGMPKG_CLIENT_DATA_SYNC_ACK reply = fullReply();
    // Without bag items no counter changes, which leaves only the posts of the reply itself.
    reply.syncData.bagItems.clear();
    ProcGMPKG_CLIENT_DATA_SYNC_ACK(&reply);
    ProcGMPKG_CLIENT_DATA_SYNC_ACK(&reply);
    // Four posts for the first reply and three for the second, which lacks MAINLAYERSTATUS.
    const Keys once = {ObserverName::MAINLAYERSTATUS, ObserverName::MAINUI, ObserverName::SHOPUI,
                       ObserverName::PACKUI, ObserverName::MAINUI, ObserverName::SHOPUI, ObserverName::PACKUI};
    EXPECT_EQ(log().keys(), once);
    EXPECT_TRUE(HomeMapMarks::hasSync);
}

TEST_F(Sync, CountersAnnounceThemselvesBeforeTheReplyIsAnnounced) {
    tagGMPKG_CLIENT_DATA_SYNC_ACK reply = fullReply();
    reply.syncData.bagItems = {{1000, 10}, {1001, 20}, {1002, 3}};
    ProcGMPKG_CLIENT_DATA_SYNC_ACK(&reply);
    // The first five posts come from the three counters, the last four from the reply.
    const Keys expected = {ObserverName::MAINUI, ObserverName::SHOPUI, ObserverName::BUYUI,
                           ObserverName::MAINUI, ObserverName::MAINUI, ObserverName::MAINLAYERSTATUS,
                           ObserverName::MAINUI, ObserverName::SHOPUI, ObserverName::PACKUI};
    EXPECT_EQ(log().keys(), expected);
    EXPECT_EQ(data().physical, 3u);
    EXPECT_EQ(sentCount(), 0u) << "not logged in: nothing is sent";
}

}  // namespace
