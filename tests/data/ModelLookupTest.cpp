/*
 * Writes small JSON tables, feeds them to the JsonDataReader loaders and checks what the singleton
 * models then answer for known, repeated and absent keys. A test passes its text through the
 * fixture's table call, gives the returned path and the model to a loader, and then queries that
 * model. The models outlive a single test, so the fixture clears several of them before each one.
 * The last test also combines the task table with the player state, a fixed clock and TodayTask,
 * and restores the player and the clock at its end.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "data/BarrierModel.h"
#include "data/BoardItemModels.h"
#include "data/InviteFriendRewardDataModel.h"
#include "data/ItemModel.h"
#include "data/JsonDataReader.h"
#include "data/KitchenModels.h"
#include "data/Recipe.h"
#include "data/RewardModels.h"
#include "data/ShopModels.h"
#include "data/TaskModel.h"
#include "data/player/TodayTask.h"
#include "data/player/UserDataModel.h"
#include "engine/services/WallClock.h"

namespace {

class ModelLookup : public TableFixture {
protected:
    // The base setup runs first, then the singletons are emptied. Lookups answer from the first
    // row of an id, so rows left behind by an earlier test could hide the ones a test has just
    // written.
    void SetUp() override {
        TableFixture::SetUp();
        BarrierModel::getInstance()->clear();
        ItemModel::getInstance()->clear();
        GiftBagModel::getInstance()->clear();
        RechargeModel::getInstance()->clear();
        TaskModel::getInstance()->clear();
        KitchenModel::getInstance()->clear();
    }
};

TEST_F(ModelLookup, LevelRulesByGoalKind) {
    // AWARD is cut at '|' into goals and each goal at ';' into id and count. Level 1 covers the
    // odd cases: the second 200 does not replace the count 20, and the lone "7" has no count and
    // becomes the pair 7 and 7. The last row repeats level 1 with another AWARDTYPE to show that
    // it is ignored.
    JsonDataReader::initBarrierData(table("Barrier.json", R"([
        {"ID": 1, "AWARDTYPE": 1, "AWARD": "200;20|201;15|200;3|7", "ONESTAR": 100, "TWOSTAR": 200, "THREESTAR": 300,
         "ITEMS": "508|510|511", "BATTLEITEM": "1001|1002", "AWARDICON": "a.png|b.png"},
        {"ID": 2, "AWARDTYPE": 2, "AWARD": "120;50000", "ITEMS": "508", "BATTLEITEM": ""},
        {"ID": 3, "AWARDTYPE": 3, "AWARD": "200;20|201;15"},
        {"ID": 1, "AWARDTYPE": 3}
    ])"),
                                    BarrierModel::getInstance());
    BarrierModel* rules = BarrierModel::getInstance();
    EXPECT_EQ(rules->getEliminate(1), (std::map<uint32_t, uint16_t>{{7, 7}, {200, 20}, {201, 15}}));
    // AWARDTYPE decides which getter answers. Kind 1 has piece goals only, and kind 3 gives no
    // piece goals although its AWARD text has the same form.
    EXPECT_TRUE(rules->getScoreTarget(1).empty());
    EXPECT_TRUE(rules->getEliminate(3).empty());
    // 50000 lies above the signed 16-bit limit of 32767 but below 65535, so the count has to stay
    // unsigned.
    EXPECT_EQ(rules->getScoreTarget(2), (std::map<uint32_t, uint16_t>{{120, static_cast<uint16_t>(50000)}}));
    // Both outputs start at 9 so that a write can be told from no write. Level 2 overwrites them
    // with 120 and 50000. Level 1 has no score goal, so the call returns 0 and sets both to 0
    // instead of leaving the previous values.
    uint32_t time = 9, score = 9;
    EXPECT_EQ(rules->getGainScore(2, time, score), 1);
    EXPECT_EQ(time, 120u);
    EXPECT_EQ(score, 50000u);
    EXPECT_EQ(rules->getGainScore(1, time, score), 0);
    EXPECT_EQ(time, 0u);
    EXPECT_EQ(score, 0u);
    // The star limits are inclusive: with 100, 200 and 300, a score of 199 earns one star and
    // exactly 200 earns two. A score under the first limit and a level without a row both give 0.
    EXPECT_EQ(rules->getScoreStar(1, 199), 1);
    EXPECT_EQ(rules->getScoreStar(1, 200), 2);
    EXPECT_EQ(rules->getScoreStar(1, 300), 3);
    EXPECT_EQ(rules->getScoreStar(1, 99), 0);
    EXPECT_EQ(rules->getScoreStar(42, 1000), 0);
    // Stars run from 1 to 3, so asking for the score of a fourth gives 0.
    EXPECT_EQ(rules->getStarScore(1, 4), 0u);
    const BarrierElem* one = rules->getData(1);
    EXPECT_EQ(one->ITEMS[0], 508);
    EXPECT_EQ(one->ITEMS[2], 511);
    // Level 2 names one item, and the place after it reads 0.
    EXPECT_EQ(rules->getData(2)->ITEMS[1], 0);
    EXPECT_EQ(rules->getBattleItems(1), (std::vector<int32_t>{1001, 1002}));
    // An empty BATTLEITEM text becomes a list holding one 0, not an empty list, so callers must
    // expect the id 0.
    EXPECT_EQ(rules->getBattleItems(2), (std::vector<int32_t>{0}));
    EXPECT_EQ(rules->getAchieveIcons(1), (std::vector<std::string>{"game/a.png", "game/b.png"}));
    EXPECT_EQ(rules->getAwardType(1), 1);  // the first row of an id applies
}

TEST_F(ModelLookup, ItemsAndTheirPicturesForTheRecipeBook) {
    // One load fills two models: ItemModel gets the item rows and Recipe gets the bare picture
    // names. The row without an ID shows the difference, because ItemModel has no item 0 while
    // Recipe keeps "nobody.png" under 0.
    JsonDataReader::initItem(table("Item.json", R"([
        {"ID": 501, "Name": "Hammer", "Icon": "hammer.png", "Battletimes": 3, "Limittimes": 65537},
        {"ID": 501, "Name": "Second"},
        {"Icon": "nobody.png"},
        {"ID": 4, "Effect": 3600}
    ])"),
                             ItemModel::getInstance());
    ItemModel* items = ItemModel::getInstance();
    EXPECT_EQ(items->getItemName(501), "Hammer");
    EXPECT_EQ(items->getItemIcon(501), "ui/Commonres/icon/hammer.png");
    // The limit is held in 16 bits: 65537 is 65536 + 1, so 1 remains.
    EXPECT_EQ(items->getData(501)->Limittimes, 1);
    // Without an Icon the answer is empty, not the folder alone, so a caller can test for a
    // missing picture.
    EXPECT_EQ(items->getItemIcon(4), "");
    EXPECT_EQ(items->GetUselimits(777), 0);
    EXPECT_EQ(items->getData(0), nullptr);
    EXPECT_EQ(Recipe::getInstance()->getAwardImage(0), "nobody.png");
    EXPECT_EQ(Recipe::getInstance()->getAwardImage(501), "hammer.png");
    EXPECT_EQ(Recipe::getInstance()->getAwardImage(4), "");
}

TEST_F(ModelLookup, BoardTablesAnswerTheFirstMatchingRow) {
    // Two rows share id 200 and status 1, and the score 20 of the first one is the answer.
    JsonDataReader::initItemCubeData(table("itemCubeConfig.json", R"([
        {"oriItemId": 200, "oriItemStatus": 1, "oriItemType": 1, "oriItemScore": 20},
        {"oriItemId": 200, "oriItemStatus": 1, "oriItemType": 1, "oriItemScore": 99}
    ])"),
                                     ItemDataModel::getInstance());
    EXPECT_EQ(ItemDataModel::getInstance()->getDataWithIdAndStatus(200, 1).oriItemScore, 20);
    // Status 2 has no row. The type lookup reports this as -1, while the record lookup returns a
    // record with score 0, so the score alone cannot tell a miss from a real 0.
    EXPECT_EQ(ItemDataModel::getInstance()->getTypeWithIdAndStatus(200, 2), -1);
    EXPECT_EQ(ItemDataModel::getInstance()->getDataWithIdAndStatus(200, 2).oriItemScore, 0);
    EXPECT_EQ(ItemDataModel::getInstance()->getDataWithIdAndStatus(200, 1).oriItemActTime, 0);

    JsonDataReader::initExtraScoreData(table("extraSwapScore.json", R"([{"cubeStatus1": 3, "cubeStatus2": 2, "extraScore": 40}])"),
                                       ItemExtraScore::getInstance());
    // The row was written as 3 and 2 but is asked for as 2 and 3: the order of the two statuses
    // does not matter. The pair 2 and 2 shares only one status with the row and scores 0.
    EXPECT_EQ(ItemExtraScore::getInstance()->getScoreWithStatus(2, 3), 40);
    EXPECT_EQ(ItemExtraScore::getInstance()->getScoreWithStatus(2, 2), 0);

    JsonDataReader::initItemBuffData(table("itemBuffConfig.json", R"([{"oriItemId": 403, "oriItemStatus2Id": 404}])"),
                                     ItemBuffModel::getInstance());
    EXPECT_EQ(ItemBuffModel::getInstance()->getDataStrWithId(403).oriItemStatus2Id, 404);
    // An unknown buff id returns a default record whose type is -1.
    EXPECT_EQ(ItemBuffModel::getInstance()->getDataStrWithId(1).oriItemType, -1);
}

TEST_F(ModelLookup, ShopRechargeAndGiftBags) {
    JsonDataReader::iniRechangeData(table("Recharge.json", R"([{"ID": 1, "GOLD": 60, "RMB": 6}])"), RechargeModel::getInstance());
    EXPECT_EQ(RechargeModel::getInstance()->getRechargeCode(1), 1);
    // The recharge code is 1 for an unknown id as well, so it does not show whether a row exists.
    // The coin count of 0 does differ from row 1's 60.
    EXPECT_EQ(RechargeModel::getInstance()->getRechargeCode(9), 1);
    EXPECT_EQ(RechargeModel::getInstance()->getCoin(9), 0);

    // Rows with an ID of 0 or below are not stored, so one bag remains of the three.
    JsonDataReader::initGiftBagData(table("GiftBag.json", R"([
        {"ID": 0, "Item1ID": 501}, {"ID": -2}, {"ID": 1, "Item1ID": 501, "Item1Num": 2, "Item3ID": 503, "COST": 6}
    ])"),
                                    GiftBagModel::getInstance());
    GiftBagModel* bags = GiftBagModel::getInstance();
    EXPECT_EQ(bags->getAllData().size(), 1u);
    // Slots count from 0 while the columns count from 1, so slot 2 reads Item3ID. Slots 3 and -1
    // are out of range and give 0.
    EXPECT_EQ(bags->getItemId(1, 0), 501);
    EXPECT_EQ(bags->getItemNum(1, 0), 2);
    EXPECT_EQ(bags->getItemId(1, 2), 503);
    EXPECT_EQ(bags->getItemId(1, 3), 0);  // outside the three items
    EXPECT_EQ(bags->getItemId(1, -1), 0);
    EXPECT_EQ(bags->getGiftCost(1), 6);
}

TEST_F(ModelLookup, KitchenRecipesTasksAndRewards) {
    JsonDataReader::initKitchenData(table("kitchen.json", R"([{"LV": 1, "SILVER_GAINS": 0.5, "COLLECTNUM": 3}])"),
                                    KitchenModel::getInstance());
    EXPECT_FLOAT_EQ(KitchenModel::getInstance()->getSilverGains(1), 0.5f);
    EXPECT_EQ(KitchenModel::getInstance()->getCollectNum(2), 0);
    // Food rows are found by TYPE and LEVEL together. The second row repeats the pair 2 and 1, so
    // its effect of 7 is not used.
    JsonDataReader::initFoodData(table("kitchenFood.json", R"([
        {"TYPE": 2, "LEVEL": 1, "EFFECT": 100, "ICON": "food/a.png"}, {"TYPE": 2, "LEVEL": 1, "EFFECT": 7}
    ])"),
                                 FoodModel::getInstance());
    EXPECT_EQ(FoodModel::getInstance()->getEffectNum(2, 1), 100);
    EXPECT_EQ(FoodModel::getInstance()->getIcon(2, 1), "ui/food/a.png");
    EXPECT_EQ(FoodModel::getInstance()->getEffectNum(3, 1), 0);

    // A recipe row holds four ingredients with their counts. Ingredient 4 is the last pair of row
    // 1 and needs 2, while ingredient 5 would be the first of a second row.
    JsonDataReader::initRecipeUiData(table("shipureward.json", R"([
        {"ID1": 1, "ID1_NUM": 1, "ID2": 2, "ID2_NUM": 1, "ID3": 3, "ID3_NUM": 1, "ID4": 4, "ID4_NUM": 2, "RAWARD_ID": 501, "RAWARD_NUM": 2}
    ])"),
                                     Recipe::getInstance());
    EXPECT_EQ(Recipe::getInstance()->getNeededCount(4), 2);
    EXPECT_EQ(Recipe::getInstance()->getNeededCount(5), 0);  // recipe row 2 is not in the table
    EXPECT_EQ(Recipe::getInstance()->getNeededCount(0), 0);
    JsonDataReader::initRecipeInfoData(table("shipufood.json", R"([{"ID": 3, "NAME": "Egg"}, {"NAME": "Flour", "DES": "d"}])"),
                                       Recipe::getInstance());
    EXPECT_EQ(Recipe::getInstance()->getFoodName(3), "Egg");
    EXPECT_EQ(Recipe::getInstance()->getFoodImage(3), "");  // a short row answers empty
    EXPECT_EQ(Recipe::getInstance()->getFoodName(99), "");

    // A repeated item keeps its first count: day 2 lists 501 with 2 and then 5, and 2 stays. The
    // second row for day 1 is ignored in the same way, so the needed passion stays 3.
    JsonDataReader::iniTaskData(table("Task.json", R"([
        {"DAY": 1, "PASSION": 3, "ITEMS": "501;2|502;1"}, {"DAY": 2, "ITEMS": "501;2|501;5"}, {"DAY": 1, "PASSION": 9}
    ])"),
                                TaskModel::getInstance());
    EXPECT_EQ(TaskModel::getInstance()->getItems(1), (std::map<int, int>{{501, 2}, {502, 1}}));
    EXPECT_EQ(TaskModel::getInstance()->getItems(2), (std::map<int, int>{{501, 2}}));
    EXPECT_EQ(TaskModel::getInstance()->getNeedPassion(1), 3);

    // Both rows have 30 stars. Columns are read by name from the first of them and come back as
    // text, yet the second row still registers rank 2, so ranks 1 and 2 can share a star number.
    JsonDataReader::initStarAwardData(table("StarAward.json", R"([
        {"StarNum": 30, "GiftNum": 2, "Rank": 1, "GiftName": "Chest"}, {"StarNum": 30, "GiftNum": 5, "Rank": 2}
    ])"),
                                      StarAwardModel::getInstance());
    EXPECT_EQ(StarAwardModel::getInstance()->getDataWithStarNum(30, "GiftNum"), "2");
    EXPECT_EQ(StarAwardModel::getInstance()->getDataWithStarNum(30, "GiftIcon"), "");
    EXPECT_EQ(StarAwardModel::getInstance()->getStarNumWithRank(2), 30);
    EXPECT_EQ(StarAwardModel::getInstance()->getStarNumWithRank(3), 0);

    JsonDataReader::initHeadIconData(table("HeadIcon.json", R"([{"ID": 1, "IconName": "a"}, {"IconName": "b"}, {"ID": 2}])"),
                                     HeadIconModel::getInstance());
    EXPECT_EQ(HeadIconModel::getInstance()->getDataWithIconId(1), "a");
    EXPECT_EQ(HeadIconModel::getInstance()->getDataWithIconId(2), "");

    JsonDataReader::initInviteFriendRewardData(table("InviteFriend.json", R"([{"ID": 2, "SilverNum": 100}])"),
                                               InviteFriendRewardDataModel::getInstance());
    // Columns are read by name, and one the row does not have gives 0.
    EXPECT_EQ(InviteFriendRewardDataModel::getInstance()->getDataWithCheckPointNum(2, "GoldNum"), 0);
    EXPECT_EQ(InviteFriendRewardDataModel::getInstance()->getDataWithCheckPointNum(2, "SilverNum"), 100);
}

TEST_F(ModelLookup, TodaysTaskIsTheOneThePlayerStateCounts) {
    JsonDataReader::iniTaskData(table("Task.json", R"([{"DAY": 1, "PASSION": 3}, {"DAY": 2, "PASSION": 6}, {"DAY": 3}])"),
                                TaskModel::getInstance());
    // player refers to the state inside the singleton, so the assignments below change what the
    // task model sees. The copy is written back at the end to keep the change out of other tests.
    UserData& player = UserDataModel::getInstance()->getUserData();
    const UserData saved = player;
    constexpr int64_t kMarch2 = 1709337600;  // 2024-03-02 00:00 UTC
    player.fristPlayDay = uint32_t(kMarch2 + 12 * 3600);
    // The clock is set exactly 2 x 86400 seconds after the first play time. Two days have passed
    // and counting starts at 1, so the local task number is 3.
    engine::WallClock::setFixed(kMarch2 + 2 * 86400 + 12 * 3600);
    player.checkPoint = 7;
    TaskModel* tasks = TaskModel::getInstance();
    // The stored task number must be cleared first, or one left from earlier would be used in
    // place of the number from the clock.
    TodayTask::getInstance()->reset();
    EXPECT_EQ(tasks->getLocalTodayTaskNum(), 3);
    EXPECT_EQ(tasks->getTodayTaskNum(), 3);
    tasks->setTodayTaskNum(2);  // the server's task list
    EXPECT_EQ(TodayTask::getInstance()->getTodayTaskNum(), 2);
    ASSERT_NE(tasks->getTodayTask(), nullptr);
    EXPECT_EQ(tasks->getTodayTask()->PASSION, 6);
    // At checkpoint 1 the answer is task 1, even though 2 is stored and the clock gives 3.
    player.checkPoint = 1;
    EXPECT_EQ(tasks->getTodayTaskNum(), 1);
    TodayTask::getInstance()->reset();
    engine::WallClock::useSystem();
    player = saved;
}

}  // namespace
