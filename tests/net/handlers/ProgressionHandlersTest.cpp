/*
 * Checks the handlers for tasks, rankings, sign-in and the kitchen by calling them with filled
 * replies. Each test compares the models with the reply and the posted keys with an exact list, so
 * an extra, missing or reordered notification fails it. Two tests look past the models at what was
 * stored, one by a restart and one by reading the save file directly.
 */
#include <limits>

#include <sqlite3.h>

#include "HandlerFixture.h"
#include "data/player/Kitchen.h"

namespace {

using Progression = HandlerFixture;
using Keys = std::vector<std::string>;

// Reads one integer from the save file through its own read-only connection, so the value comes
// from the disk and not from a model. Any failure yields -999, which cannot be confused with the
// -1 that a test expects.
long long rawInteger(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Must be the key that openSave uses, and it has to be set before the first statement reads
    // the file.
    const std::string key = "handlers-test";
    sqlite3_key(db, key.c_str(), int(key.size()));
    sqlite3_stmt* stmt = nullptr;
    long long value = -999;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        value = sqlite3_column_int64(stmt, 0);
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one; finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

tagGMDT_RESTART_TASK task(uint8_t day, uint32_t startTime, uint8_t restarted) {
    tagGMDT_RESTART_TASK entry;
    entry.day = day;
    entry.startTime = startTime;
    entry.restarted = restarted;
    return entry;
}

TEST_F(Progression, TaskListReopensOpenTasksAndKeepsCollectedOnesUnlessRestarted) {
    player().setCheckPoint(40);
    // Days 3 and 5 start as collected, with done 1 and start time 0; day 4 has no local entry.
    player().setTaskData(3, 2, 1, 0, true);
    player().setTaskData(5, 2, 1, 0, true);
    tagGMPKG_TASK_LIST_ACK reply;
    reply.todayTask = 4;
    // Day 3 is collected and not restarted, so it keeps start time 0 and ignores the 11. Day 4
    // opens with done 2 and start time 77. Day 5 is restarted, so it takes start time 99 while its
    // done stays 1.
    reply.tasks = {task(3, 11, 0), task(4, 77, 0), task(5, 99, 1)};
    ProcGMPKG_TASK_LIST_ACK(&reply);

    // The stored number is one above the 4 in the reply.
    EXPECT_EQ(TodayTask::getInstance()->getTodayTaskNum(), 5);
    EXPECT_EQ(log().keys(), Keys{ObserverName::TASKUI});
    ASSERT_TRUE(restart());
    const TaskData collected = player().getTaskData(3);
    EXPECT_EQ(collected.done, 1);
    EXPECT_EQ(collected.startTime, 0);
    const TaskData reopened = player().getTaskData(4);
    EXPECT_EQ(reopened.done, 2);
    EXPECT_EQ(reopened.startTime, 77);
    const TaskData restarted = player().getTaskData(5);
    EXPECT_EQ(restarted.com, 2);
    EXPECT_EQ(restarted.done, 1);
    EXPECT_EQ(restarted.startTime, 99);
}

TEST_F(Progression, AFailedTaskListChangesNothing) {
    tagGMPKG_TASK_LIST_ACK reply;
    reply.result = 1;
    reply.todayTask = 4;
    reply.tasks = {task(4, 77, 0)};
    ProcGMPKG_TASK_LIST_ACK(&reply);
    EXPECT_EQ(player().IsTaskDone(4), 0);
    EXPECT_TRUE(log().posts.empty());
}

TEST_F(Progression, RankingReplyFillsTheListOfItsKind) {
    // An entry in the other list, to show that a reply of kind 1 leaves it alone.
    Rank::getInstance()->setFriendRankList({rank_{1, 1, 1, "old"}});
    tagGMPKG_FRIEND_RANK_ACK reply;
    reply.rankKind = 1;
    reply.entries = {friendEntry(5, "ann", 3, 12, 2, 900), friendEntry(6, "bob", 4, 10, 1, 700)};
    ProcGMPKG_FRIEND_RANK_ACK(&reply);
    const auto all = Rank::getInstance()->getAllRankList();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "ann");
    EXPECT_EQ(all[0].level, 12u);
    EXPECT_EQ(all[0].iconId, 3u);
    EXPECT_EQ(all[0].score, 900u);
    EXPECT_EQ(all[1].name, "bob");
    EXPECT_EQ(Rank::getInstance()->getFriendRankList().size(), 1u);

    // Kind 2 belongs to neither list: it posts nothing, as the two keys expected below show.
    reply.rankKind = 2;
    ProcGMPKG_FRIEND_RANK_ACK(&reply);
    reply.rankKind = 0;
    // An empty reply of kind 0 still replaces the friend list, which removes the old entry.
    reply.entries.clear();
    ProcGMPKG_FRIEND_RANK_ACK(&reply);
    EXPECT_TRUE(Rank::getInstance()->getFriendRankList().empty());
    EXPECT_EQ(log().keys(), (Keys{ObserverName::GateRankAll, ObserverName::GateRank}));
}

TEST_F(Progression, SigninStateIsStoredSavedAndAnnounced) {
    tagGMPKG_SIGNIN_INIT_ACK reply;
    reply.signin.serverDay = 4;
    // The day travels as an unsigned byte, and 255 is read as -1.
    reply.signin.clientDay = 255;
    reply.signin.allowSignin = 0;
    reply.signin.supplementCount = 2;
    reply.signin.giftBagCountdown = 600;
    ProcGMPKG_SIGNIN_INIT_ACK(&reply);
    const SigninModel* signin = SigninModel::getInstance();
    EXPECT_EQ(signin->getClientDay(), -1);
    EXPECT_EQ(signin->getServerDay(), 4);
    EXPECT_EQ(signin->getTodaySigninSupplementCount(), 2);
    EXPECT_EQ(signin->getGiftBagBuyCountdown(), 600);
    EXPECT_EQ(log().keys(), Keys{ObserverName::SIGNIN_UI});
    // The save is still open here, so the handler must have written the row before it returned.
    EXPECT_EQ(rawInteger(savePath(), "SELECT signServerDay FROM user"), 4);
    EXPECT_EQ(rawInteger(savePath(), "SELECT signClientDay FROM user"), -1);

    reply.signin.clientDay = 3;
    reply.signin.allowSignin = 1;
    ProcGMPKG_SIGNIN_INIT_ACK(&reply);
    EXPECT_EQ(signin->getClientDay(), 3);
    // The first reply did not allow signing in and posted one key; the second allows it and adds
    // MAIN_ICON_TIP.
    EXPECT_EQ(log().keys(), (Keys{ObserverName::SIGNIN_UI, ObserverName::SIGNIN_UI, ObserverName::MAIN_ICON_TIP}));
}

TEST_F(Progression, SigningInClearsTheAllowedFlagOnlyBeforeTheHomeBadge) {
    SigninModel::getInstance()->setAllowSignin(1);
    // Captures the flag at each post, as its final value alone would not show when it was cleared.
    log().snapshot = [] { return (long long)SigninModel::getInstance()->getAllowSignin(); };
    tagGMPKG_SIGNIN_ACK reply;
    reply.result = 3;
    ProcGMPKG_SIGNIN_ACK(&reply);
    EXPECT_TRUE(log().posts.empty());
    reply.result = 0;
    ProcGMPKG_SIGNIN_ACK(&reply);
    // The first two observers still see the flag as 1; it is cleared before the third post.
    EXPECT_EQ(log().posts, (std::vector<SeenPost>{
                               {ObserverName::SIGNIN, 1}, {ObserverName::SIGNIN_UI, 1}, {ObserverName::MAIN_ICON_TIP, 0}}));
}

TEST_F(Progression, FoodListReplacesTheKitchenSlots) {
    auto level = std::make_unique<KitchenModelElem>();
    level->LV = 2;
    level->COLLECTNUM = 3;
    // Gives kitchen level 2 an allowance of 3 picks, from which the handler subtracts the used
    // ones: 3 - 5 = -2.
    KitchenModel::getInstance()->setData(std::move(level));
    Kitchen* kitchen = player().getKitchen();
    // An old entry in slot 3, which the reply must remove and not merge with.
    kitchen->setData({{3, new FoodElem()}});

    tagGMPKG_FOOD_LIST_ACK reply;
    reply.kitchenLevel = 2;
    reply.usedPicks = 5;
    tagFOOD food;
    food.foodType = FOOD_SILVER;
    food.level = 4;
    food.changeTime = 1234;
    // 125 seconds are split into 2 minutes and 5 seconds.
    food.remainSeconds = 125;
    reply.foods = {food, tagFOOD()};
    ProcGMPKG_FOOD_LIST_ACK(&reply);

    EXPECT_EQ(kitchen->getLv(), 2);
    EXPECT_EQ(kitchen->getPickNum(), -2);
    const auto slots = kitchen->getFoodList();
    // Slots are numbered by position in the reply, so the two foods land in 0 and 1.
    ASSERT_EQ(slots.size(), 2u);
    const FoodElem* first = slots.at(0);
    EXPECT_EQ(first->getMon(), 2);
    EXPECT_EQ(first->getSec(), 5);
    EXPECT_EQ(first->getLv(), 4);
    EXPECT_EQ(first->getType(), FOOD_SILVER);
    EXPECT_EQ(first->getChangeTime(), 1234);
    EXPECT_EQ(slots.at(1)->getMon(), 0);
    EXPECT_EQ(log().keys(), (Keys{ObserverName::KitchenUI, ObserverName::MAIN_ICON_TIP}));

    reply.foods.clear();
    ProcGMPKG_FOOD_LIST_ACK(&reply);
    EXPECT_TRUE(kitchen->getFoodList().empty());
    // An empty list also posts both keys, which makes two for each reply.
    EXPECT_EQ(log().posts.size(), 4u);
}

// The used count is the server's unsigned 32-bit value; no value of it may overflow the subtraction.
TEST_F(Progression, AnyUsedPickCountFromTheServerGivesARemainingCountWithoutOverflow) {
    auto level = std::make_unique<KitchenModelElem>();
    level->LV = 1;
    level->COLLECTNUM = 3;
    KitchenModel::getInstance()->setData(std::move(level));
    struct Case {
        std::uint32_t used;
        int remaining;
    };
    // With an allowance of 3, 0x80000000 gives 3 - 2147483648 = -2147483645, which still fits an
    // int. 0xFFFFFFFF would give -4294967292, so the result stops at the smallest int.
    const Case cases[] = {
        {0, 3},
        {3, 0},
        {0x7FFFFFFFu, 3 - 0x7FFFFFFF},
        {0x80000000u, -2147483645},
        {0xFFFFFFFFu, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        tagGMPKG_FOOD_LIST_ACK reply;
        reply.kitchenLevel = 1;
        reply.usedPicks = c.used;
        ProcGMPKG_FOOD_LIST_ACK(&reply);
        EXPECT_EQ(player().getKitchen()->getPickNum(), c.remaining) << c.used;
    }
}

}  // namespace
