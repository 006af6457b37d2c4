/*
 * Exercises the objects that hold a player's state: bag, shop, kitchen, recipe counters, sign-in
 * days, daily task and social lists. Where a holder is backed by a table, a test changes it
 * through its methods and then reads the row with plain SQL, so memory and save are compared
 * separately. Several holders are process-wide instances and the clock is set by hand, so tests
 * put both into a known state before they check a result.
 */
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "data/ShopModels.h"
#include "data/player/Friends.h"
#include "data/player/InviteFriends.h"
#include "data/player/Kitchen.h"
#include "data/player/MailModels.h"
#include "data/player/Package.h"
#include "data/player/Shop.h"

namespace {

using Holders = PlayerFixture;

// The day constants are midnights in UTC, so the cases that span almost a whole day hold only if
// the calendar day is also taken in UTC.
constexpr int64_t kJan20 = 1705708800;  // 2024-01-20 00:00 UTC
constexpr int64_t kJan31 = 1706659200;
constexpr int64_t kFeb1 = 1706745600;
constexpr int64_t kFeb5 = 1707091200;
constexpr int64_t kHour = 3600;

long long itemRows(const RawSave& save) { return save.integer("SELECT count(*) FROM item"); }

TEST_F(Holders, BagAdditionsAndRemovalsMirrorTheirRows) {
    Package& bag = *player().getPackage();
    // Id 0 is refused: no entry is returned and no row is written.
    EXPECT_EQ(bag.addItem(0, 5), nullptr);
    EXPECT_EQ(itemRows(raw()), 0);

    ASSERT_NE(bag.addItem(7, 2), nullptr);
    EXPECT_EQ(raw().integer("SELECT count FROM item WHERE id=7"), 2);
    EXPECT_EQ(bag.getItem(7)->item, nullptr) << "an id the item table lacks still works";
    EXPECT_EQ(bag.addItem(7, 3)->count, 5);
    EXPECT_EQ(raw().integer("SELECT count FROM item WHERE id=7"), 5);
    EXPECT_EQ(bag.delItem(7, 1)->count, 4);
    EXPECT_EQ(raw().integer("SELECT count FROM item WHERE id=7"), 4);
    // Taking 9 from the 4 left does not fail or go negative; the entry and its row are both
    // removed, and null says nothing is left.
    EXPECT_EQ(bag.delItem(7, 9), nullptr);
    EXPECT_EQ(bag.getItemNum(7), 0);
    EXPECT_EQ(itemRows(raw()), 0);
    EXPECT_EQ(bag.delItem(7, 1), nullptr);

    bag.addItem(501, 1);
    EXPECT_NE(bag.getItem(501)->item, nullptr);
    // 1 + 65535 would wrap to 0 in 16 bits, so the sum has to be limited before it is stored.
    bag.addItem(501, 65535);
    EXPECT_EQ(bag.getItemNum(501), 65535) << "a count stops at its largest value";
    EXPECT_EQ(raw().integer("SELECT count FROM item WHERE id=501"), 65535);
}

TEST_F(Holders, OnlyItemOneIsUsableFromTheBag) {
    Package& bag = *player().getPackage();
    bag.loadItem(1, 2);
    bag.loadItem(501, 2);
    // A successful use does not take anything from the bag: the count is still 2 at the end.
    EXPECT_TRUE(bag.useItem(1, 2));
    EXPECT_FALSE(bag.useItem(1, 3));
    EXPECT_FALSE(bag.useItem(501, 1));
    EXPECT_EQ(bag.getItemNum(1), 2);
}

TEST_F(Holders, TemporaryCountsLastUntilTheyAreForgotten) {
    Package& bag = *player().getPackage();
    // -1 means no temporary count is held, which keeps it apart from a count of 0.
    EXPECT_EQ(bag.getTempCount(508), -1);
    bag.addTempCount(508, 1);
    EXPECT_EQ(bag.getTempCount(508), 1);
    bag.addTempCount(508, 1);
    EXPECT_EQ(bag.getTempCount(508), 2);
    // 2 + 300 is 302, which is cut to 255.
    bag.addTempCount(508, 300);
    EXPECT_EQ(bag.getTempCount(508), 255);
    bag.unLoadTempItem();
    EXPECT_EQ(bag.getTempCount(508), -1);
}

// One bag filling: pairs of item id and count, and whether the bag must then report itself full.
struct CellCase {
    const char* what;
    std::vector<std::pair<uint32_t, uint16_t>> entries;
    bool full;
};

// Each entry takes its count divided by its stack size, rounded up, so 120 in stacks of 50 take 3
// cells. Exactly 60 cells is not yet full; 61 is.
TEST_F(Holders, TheBagIsFullBeyondSixtyCells) {
    // A stack size of 0 cannot be divided by, so such an item has to be counted as one cell even
    // at 65535 pieces.
    addItemRecord(600, 0, 0);  // no stack size
    std::vector<std::pair<uint32_t, uint16_t>> sixtyUnknown, sixtyOneUnknown;
    for (uint32_t id = 1000; id < 1060; ++id) sixtyUnknown.push_back({id, 9});
    sixtyOneUnknown = sixtyUnknown;
    sixtyOneUnknown.push_back({2000, 1});
    const std::vector<CellCase> cases = {
        {"120 of stack 50 take 3 cells", {{501, 120}}, false},
        {"3000 of stack 50 take 60 cells", {{501, 3000}}, false},
        {"3001 of stack 50 take 61 cells", {{501, 3001}}, true},
        {"a zero stack size takes one cell", {{600, 65535}}, false},
        {"60 entries without a record", sixtyUnknown, false},
        {"61 entries without a record", sixtyOneUnknown, true},
    };
    for (const CellCase& c : cases) {
        // A new bag for each case keeps the cells of the previous one from adding up.
        Package bag;
        for (const auto& [id, count] : c.entries) bag.loadItem(id, count);
        EXPECT_EQ(bag.isFull(), c.full) << c.what;
    }
}

TEST_F(Holders, PurchasesMirrorTheirRowsAndTheDailyLimit) {
    auto entry = std::make_unique<ShopDataElem>();
    entry->ID = 3;
    // COUNT is the daily limit: the discount holds after 0 and 1 purchases and ends with the
    // second.
    entry->COUNT = 2;
    ShopDataModel::getInstance()->clear();
    ShopDataModel::getInstance()->setData(std::move(entry));
    Shop& shop = *player().getShop();
    EXPECT_TRUE(shop.IsDiscountToday(3));
    EXPECT_EQ(shop.buyItem(3, 1), 1);
    EXPECT_EQ(raw().integer("SELECT count FROM shop WHERE id=3"), 1);
    EXPECT_TRUE(shop.IsDiscountToday(3));
    shop.buyItem(3, 1);
    EXPECT_EQ(raw().integer("SELECT count FROM shop WHERE id=3"), 2);
    EXPECT_FALSE(shop.IsDiscountToday(3));
    for (int i = 0; i < 5; ++i) shop.buyItem(9, 1);  // no limit for an entry with COUNT 0
    EXPECT_TRUE(shop.IsDiscountToday(9));
    EXPECT_EQ(shop.getBuyItemNum(9), 5);
    // Purchases are grouped by id: seven pieces bought in seven calls make two entries, 3 and 9.
    EXPECT_EQ(shop.getBuyItems().size(), 2u);
    // The model outlives the test, so the entry made here is removed again.
    ShopDataModel::getInstance()->clear();
}

// stamp is the time of the saved shop day, now is when the shop is loaded, and cleared tells
// whether the purchases must be gone.
struct DayCase {
    const char* what;
    int64_t stamp;
    int64_t now;
    bool cleared;
};

// Both clearing cases go to a smaller day of the month, 31 to 1 and 20 to 5, so comparing day
// numbers alone would keep old purchases. An earlier clock, on the same day or before the stamp's
// day, clears nothing.
TEST_F(Holders, PurchasesAreClearedOnceALaterCalendarDayBegins) {
    const std::vector<DayCase> cases = {
        {"31 January to 1 February", kJan31 + 23 * kHour, kFeb1 + 1, true},
        {"20 January to 5 February", kJan20 + 10 * kHour, kFeb5 + 12 * kHour, true},
        {"20 January, later that day", kJan20 + 1, kJan20 + 24 * kHour - 1, false},
        {"20 January, earlier that day", kJan20 + 20 * kHour, kJan20, false},
        {"a stamp in the future", kFeb5, kFeb1, false},
    };
    for (const DayCase& c : cases) {
        // The purchase is made at the stamp's time, and only then does the clock move to now, so
        // load() sees a save from the earlier moment.
        engine::WallClock::setFixed(c.stamp);
        player().setDiscountDay(unsigned(c.stamp));
        player().getShop()->clearLocalData();
        player().getShop()->buyItem(3, 2);
        engine::WallClock::setFixed(c.now);
        EXPECT_EQ(player().getShop()->load(), 1);
        EXPECT_EQ(player().getShop()->getBuyItemNum(3), c.cleared ? 0 : 2) << c.what;
        EXPECT_EQ(raw().integer("SELECT count(*) FROM shop"), c.cleared ? 0 : 1) << c.what;
        // Clearing moves the stamp to the current time; otherwise it stays, so the day is still
        // measured from the old stamp.
        EXPECT_EQ(data().shopDiscountDay, uint32_t(c.cleared ? c.now : c.stamp)) << c.what;
    }
}

TEST_F(Holders, TheKitchenOwnsItsSlots) {
    Kitchen& kitchen = *player().getKitchen();
    EXPECT_EQ(kitchen.getLv(), 1);
    EXPECT_EQ(kitchen.getPickNum(), 0);
    // The slots are handed over with setData and not deleted here; the kitchen frees them.
    auto* first = new FoodElem;
    EXPECT_EQ(first->getMon(), 30);
    EXPECT_TRUE(first->getStop());
    first->setType(FOOD_SILVER);
    kitchen.setData({{0, first}, {1, new FoodElem}});
    EXPECT_EQ(kitchen.getInviteFriend(0)->getType(), FOOD_SILVER);
    // The list holds the very pointers the kitchen already owns, so setData must not free a slot
    // that is also in the new list.
    kitchen.setData(kitchen.getFoodList());  // handing the same slots back keeps them
    EXPECT_EQ(kitchen.getInviteFriend(0), first);
    kitchen.setData({});
    EXPECT_TRUE(kitchen.getFoodList().empty());
    EXPECT_EQ(kitchen.getInviteFriend(0), nullptr);
}

TEST_F(Holders, RecipeCountersMapIngredientIdsAndSaveFiveRows) {
    RecipeCounters& counters = *RecipeCounters::getInstance();
    // Each case is an ingredient id, its row and its position. Ids run from 1 to 20 in five rows
    // of four: the row is (id - 1) / 4 + 1 and the position (id - 1) % 4 + 1, so 5 gives row 2,
    // position 1.
    const std::vector<std::vector<int>> cases = {{4, 1, 4}, {5, 2, 1}, {20, 5, 4}, {1, 1, 1}};
    for (const std::vector<int>& c : cases) {
        EXPECT_EQ(RecipeCounters::rowOf(c[0]), c[1]) << c[0];
        EXPECT_EQ(RecipeCounters::positionOf(c[0]), c[2]) << c[0];
    }
    counters.saveFoodInfo();
    EXPECT_EQ(raw().integer("SELECT count(*) FROM recipe"), 5);
    EXPECT_EQ(raw().integer("SELECT sum(num1 + num2 + num3 + num4) FROM recipe"), 0);
    EXPECT_EQ(raw().integer("SELECT max(num) FROM recipe"), 5);
    // Id 7 is row 2, position 3, which is why getCount(2, 3) and later num3 of row 2 show the same
    // count.
    counters.setCountOfIngredient(7, 1);
    EXPECT_EQ(counters.getCount(2, 3), 1);
    EXPECT_EQ(counters.getCountOfIngredient(7), 1);
    // 21 and 0 lie just outside the ids and must be ignored, not written beside the counters.
    counters.setCountOfIngredient(21, 1);
    counters.setCountOfIngredient(0, 1);
    EXPECT_EQ(counters.getCountOfIngredient(21), 0);
    counters.saveFoodInfo();
    EXPECT_EQ(raw().integer("SELECT num3 FROM recipe WHERE num=2"), 1);
}

TEST_F(Holders, TheSignInDaysAreSavedInThePlayerRow) {
    SigninModel::getInstance()->setServerDay(4);
    SigninModel::getInstance()->setClientDay(3);
    // The clock moves on so that the change time shows it was set by the save and not left from
    // the start.
    engine::WallClock::advance(5);
    EXPECT_TRUE(db_->saveSignData());
    EXPECT_EQ(data().lastLocalChangeTime, uint32_t(kStart + 5));
    EXPECT_EQ(raw().integer("SELECT signServerDay FROM user"), 4);
    EXPECT_EQ(raw().integer("SELECT signClientDay FROM user"), 3);
    ASSERT_TRUE(restart());
    EXPECT_EQ(SigninModel::getInstance()->getServerDay(), 4);
    EXPECT_EQ(SigninModel::getInstance()->getClientDay(), 3);
}

constexpr int64_t kMarch28 = 1711584000;  // 2024-03-28 00:00 UTC
constexpr int64_t kDay = 86400;

// The number is the day of the month minus that of the first play, plus 1, and 0 outside that
// month or before that day.
TEST_F(Holders, TodaysTaskCountsDaysWithinTheFirstPlaysMonthAndNeverPassesTheLevelReached) {
    data().fristPlayDay = uint32_t(kMarch28 + 20 * kHour);
    data().checkPoint = 50;
    // 00:00:01 on 28 March is earlier than the first play at 20:00 but still day 1, since whole
    // dates are compared. 30 March gives 30 - 28 + 1 = 3, and 2 April is in another month.
    const std::vector<std::pair<int64_t, int>> cases = {
        {kMarch28 + 1, 1}, {kMarch28 + 2 * kDay + 23 * kHour, 3}, {kMarch28 + 5 * kDay, 0}, {kMarch28 - kDay, 0}};
    for (const auto& [now, expected] : cases) {
        engine::WallClock::setFixed(now);
        EXPECT_EQ(TodayTask::getInstance()->getLocalTodayTaskNum(), expected) << now;
    }
    data().fristPlayDay = uint32_t(kMarch28 - 26 * kDay);  // 2 March
    engine::WallClock::setFixed(kMarch28 - 22 * kDay);     // 6 March: task 5
    // Task 5 lies beyond level 3, so it is cut to 3.
    data().checkPoint = 3;
    EXPECT_EQ(TodayTask::getInstance()->getTodayTaskNum(), 3);
    data().checkPoint = 50;
    EXPECT_EQ(TodayTask::getInstance()->getTodayTaskNum(), 3) << "the cut number is kept";
    TodayTask::getInstance()->setTodayTaskNum(6);
    EXPECT_EQ(TodayTask::getInstance()->getTodayTaskNum(), 6);
    // 0 stands for no number kept, so the next call works it out again: 6 - 2 + 1 = 5, now within
    // level 50.
    TodayTask::getInstance()->setTodayTaskNum(0);
    EXPECT_EQ(TodayTask::getInstance()->getTodayTaskNum(), 5);
}

TEST_F(Holders, SocialHoldersKeepWhatTheServerSent) {
    Friends& friends = *Friends::getInstance();
    friends.setData({});
    for (uint32_t id : {11u, 12u, 13u}) {
        FriendsInfo info;
        info.roleId = id;
        friends.addFriend(info);
    }
    // Removing index 0 drops friend 11 and moves the others down; index 7 is past the end and
    // changes nothing.
    friends.deleteFriendByIndex(0);
    friends.deleteFriendByIndex(7);
    ASSERT_EQ(friends.getFriendList().size(), 2u);
    EXPECT_EQ(friends.getFriendId(0), 12u);
    EXPECT_EQ(friends.getFriendId(1), 13u);
    // An index past the end answers id 0.
    EXPECT_EQ(friends.getFriendId(2), 0u);

    const InviteFriendElem fresh;
    // The default name is the four-letter text "null", not an empty string.
    EXPECT_EQ(fresh.getName(), "null");
    EXPECT_EQ(fresh.getIconId(), 1);
    EXPECT_EQ(fresh.getPassNum(), 0);
    EXPECT_EQ(fresh.getStarNum(), 0);
    EXPECT_FALSE(fresh.getRewardOneFlag() || fresh.getRewardTwoFlag() || fresh.getRewardThreeFlag() ||
                 fresh.getRewardFourFlag());
    player().getInviteFriends()->setData({{0, new InviteFriendElem}});
    EXPECT_NE(player().getInviteFriends()->getInviteFriend(0), nullptr);
    EXPECT_EQ(player().getInviteFriends()->getInviteFriend(1), nullptr);

    // The model keeps pointers to these local mails, so it must neither free them nor hold them
    // after the test ends.
    MailItem mails[3];
    for (int i = 0; i < 3; ++i) {
        mails[i].setMailID(i + 1);
        BegSpiritModel::getInstance()->addItem(&mails[i]);
    }
    EXPECT_EQ(BegSpiritModel::getInstance()->getItem(5), nullptr);
    // Deletion goes by mail id but getItem by position: once id 2 is gone, position 1 holds the
    // mail with id 3.
    BegSpiritModel::getInstance()->deleteMailMsgByID(2);
    EXPECT_EQ(BegSpiritModel::getInstance()->getItemNum(), 2u);
    EXPECT_EQ(BegSpiritModel::getInstance()->getItem(1), &mails[2]);
    // Takes the last two pointers out before the array goes out of scope.
    for (int id : {1, 3}) BegSpiritModel::getInstance()->deleteMailMsgByID(id);

    FriendBegedModel::getInstance()->initBegedVec({5, 6});
    EXPECT_TRUE(FriendBegedModel::getInstance()->isBeged(6));
    EXPECT_FALSE(FriendBegedModel::getInstance()->isBeged(7));
}

}  // namespace
