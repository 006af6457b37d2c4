/*
 * Checks the player model one operation at a time, comparing what it keeps in memory with what it
 * leaves behind. After a change the tests look at the live fields, at the rows of the save file,
 * and often at the queued update codes, the recorded observer posts and the number of messages
 * sent. Time stands at kStart until a test advances it, so clocks and change stamps can be
 * compared exactly. Many tests write the live data directly to reach a starting state, then call
 * the model and read the result.
 */
#include <functional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "data/ChineseTextModel.h"
#include "data/player/Package.h"

namespace {

using PlayerState = PlayerFixture;

// The column is pasted into the SELECT as it stands, so it must be the name of a column in the
// user table. The expected number is separate from the setter, since the two names may differ, as
// with setDiscountDay and shopDiscountDay.
struct StoreSetter {
    const char* column;
    std::function<void()> set;
    long long stored;
};

// Covers the setters that save at once but neither queue an update code, nor post to observers,
// nor send anything.
TEST_F(PlayerState, SettersStoreTheirFieldAndSaveTheRowWithoutAnUpdateCode) {
    const std::vector<StoreSetter> setters = {
        {"checkPoint", [] { player().setCheckPoint(12); }, 12},
        {"star", [] { player().setStar(40); }, 40},
        {"picId", [] { player().setPicId(3); }, 3},
        {"unlockId", [] { player().setUnlockId(2); }, 2},
        {"unlockAgreeNum", [] { player().setUnlockAgreeNum(1); }, 1},
        {"step", [] { player().setStep(21); }, 21},
        {"starRank", [] { player().setStarRank(4); }, 4},
        {"music", [] { player().setMusic(1); }, 1},
        {"shopDiscountDay", [] { player().setDiscountDay(kStart - 5); }, kStart - 5},
        {"noLimitTime", [] { player().setNoLimitTime(kStart - 7); }, kStart - 7},
        {"phyStartTime", [] { player().setPhyStartTime(kStart - 9); }, kStart - 9},
    };
    for (const StoreSetter& setter : setters) {
        // One more second before each setter makes the change stamp prove that this setter saved.
        // The third one must leave kStart + 3; with the clock still, the stamp of the setter
        // before it would pass as well.
        engine::WallClock::advance(1);
        setter.set();
        const RawSave save(savePath(), kKey);
        EXPECT_EQ(save.integer(std::string("SELECT ") + setter.column + " FROM user"), setter.stored) << setter.column;
        EXPECT_EQ(save.integer("SELECT lastLocalChangeTime FROM user"), engine::WallClock::now()) << setter.column;
    }
    player().setNick("Bo");
    player().setPasswd("secret");
    player().setAccountID("acct");
    EXPECT_EQ(raw().text("SELECT nick FROM user"), "Bo");
    EXPECT_EQ(raw().text("SELECT passwd FROM user"), "secret");
    // The account ID is stored in the column userID.
    EXPECT_EQ(raw().text("SELECT userID FROM user"), "acct");
    // Nothing was cleared since the test began, so these three checks speak for all fourteen
    // setters, the eleven of the table and the three text ones.
    EXPECT_TRUE(player().getUpdateField().empty());
    EXPECT_TRUE(recorder_.posts.empty());
    EXPECT_EQ(sentCount(), 0u);
}

TEST_F(PlayerState, GoldQueuesItsCodePostsThreeKeysSavesAfterThemAndSynchronisesOnlyWhenLoggedIn) {
    engine::WallClock::advance(10);
    player().setCoin(100, 5);
    // The amount is unsigned, so spending relies on wrap-around: -30 becomes 4294967266, and
    // adding it to 100 modulo 2^32 leaves 70.
    player().addCoin(unsigned(-30), 3);
    EXPECT_EQ(data().gold, 70u);
    EXPECT_EQ(raw().integer("SELECT gold FROM user"), 70);
    EXPECT_EQ(player().getUpdateField(), (std::vector<uint8_t>{1, 1}));
    const std::vector<std::string> expected = {ObserverName::MAINUI, ObserverName::SHOPUI, ObserverName::BUYUI};
    std::vector<std::string> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(recorder_.keys(), twice);
    // Post 2 is the last of setCoin's three and still sees no change time; post 3 is the first of
    // addCoin's and sees the stamp setCoin's save left. Saving before posting would put kStart +
    // 10 into post 2.
    EXPECT_EQ(recorder_.posts[2].changeTimeSeen, 0u) << "the posts come before the save";
    EXPECT_EQ(recorder_.posts[3].changeTimeSeen, uint32_t(kStart + 10));
    EXPECT_EQ(sentCount(), 0u) << "not logged in: nothing is sent";

    player().setLoginStatus(true);
    player().addCoin(5, 4);
    EXPECT_EQ(sentCount(), 1u);
    // Setting gold synchronises as adding does; the count runs on from the line above.
    player().setCoin(0, 1);
    EXPECT_EQ(sentCount(), 2u);
}

TEST_F(PlayerState, SilverQueuesItsCodeAndPostsTheHomeKeyOnlyAndNeverSynchronises) {
    // Logged in from the start, so that the zero at the end is silver's own rule and not the
    // effect of being logged out.
    player().setLoginStatus(true);
    player().addSilver(unsigned(-500));
    // Overwrites whatever the subtraction left, so the checks below do not depend on the starting
    // amount.
    player().setSilver(20);
    EXPECT_EQ(data().silver, 20u);
    EXPECT_EQ(raw().integer("SELECT silver FROM user"), 20);
    EXPECT_EQ(player().getUpdateField(), (std::vector<uint8_t>{2, 2}));
    EXPECT_EQ(recorder_.keys(), (std::vector<std::string>{ObserverName::MAINUI, ObserverName::MAINUI}));
    EXPECT_EQ(sentCount(), 0u);
}

// The starting energy is written straight into the data, the target goes through setPhysical, and
// the stored value is what remains after the cap of 30.
struct EnergyCase {
    uint32_t from;
    unsigned to;
    uint32_t stored;
    bool clockRestarts;
};

// The clock restarts if the stored energy is above the old one or the old one was full. A fall
// from 25 to 20 keeps it, so the time already waited for the next point still counts.
TEST_F(PlayerState, SettingEnergyCapsItAndRestartsTheClockWhenItRisesOrFallsFromFull) {
    const std::vector<EnergyCase> cases = {
        {25, 40, 30, true},   // a rise, capped
        {25, 20, 20, false},  // a fall below full keeps the clock
        {25, 25, 25, false},  // saved all the same
        {30, 25, 25, true},   // a level start from full energy
        {0, 1, 1, true},
    };
    for (const EnergyCase& c : cases) {
        data().physical = c.from;
        // A clock 1000 seconds old tells a restart, which gives kStart, from a clock left alone.
        data().phyStartTime = int32_t(kStart - 1000);
        // Codes and posts pile up across calls; emptying both lets each case expect exactly one of
        // each.
        player().clearUpdateField();
        recorder_.posts.clear();
        player().setPhysical(c.to);
        EXPECT_EQ(data().physical, c.stored) << c.from << " -> " << c.to;
        EXPECT_EQ(data().phyStartTime, c.clockRestarts ? int32_t(kStart) : int32_t(kStart - 1000)) << c.from << " -> " << c.to;
        EXPECT_EQ(raw().integer("SELECT physical FROM user"), c.stored);
        EXPECT_EQ(raw().integer("SELECT phyStartTime FROM user"), data().phyStartTime);
        EXPECT_EQ(player().getUpdateField(), (std::vector<uint8_t>{4}));
        EXPECT_EQ(recorder_.keys(), (std::vector<std::string>{ObserverName::MAINUI}));
    }
}

// Unlike setPhysical, addPhysical leaves the clock as it was even though the energy rises.
TEST_F(PlayerState, AddingEnergyCapsItAndLeavesTheClock) {
    data().physical = 28;
    data().phyStartTime = 5;
    // Asks whether the given gain would go past 30: 28 + 3 is 31 and does, while 28 + 2 lands
    // exactly on 30 and does not.
    EXPECT_TRUE(player().isPhysicalFull(3));
    EXPECT_FALSE(player().isPhysicalFull(2));
    // The result is 1 although the energy grew by two points, so it is not the amount gained.
    EXPECT_EQ(player().addPhysical(10), 1);
    EXPECT_EQ(data().physical, 30u);
    EXPECT_EQ(data().phyStartTime, 5);
    EXPECT_EQ(raw().integer("SELECT physical FROM user"), 30);
    EXPECT_EQ(player().getUpdateField(), (std::vector<uint8_t>{4}));
}

// Only the sign of clockAfter is used: a negative value expects the old clock, any other expects
// kStart.
struct RegenerationCase {
    uint32_t energy;
    int64_t elapsed;  // since the clock
    uint32_t after;
    int64_t clockAfter;  // relative to the start of the case; -1 keeps the old clock
};

// Whole periods are counted by dropping the remainder: 1799 seconds hold two periods of 600, so 20
// becomes 22 and the clock moves to now. With no whole period, as after 599 seconds, energy and
// clock both stay.
TEST_F(PlayerState, EnergyRegeneratesOnePointPer600SecondsFromTheClock) {
    const std::vector<RegenerationCase> cases = {
        {20, 599, 20, -1},
        {20, 600, 21, 0},
        {20, 1799, 22, 0},          // the part of a period already run is dropped
        {20, 6000, 30, 0},          // exactly ten periods: counted, not yet "before now"
        {20, 6001, 30, 0},
        {5, 100000, 30, 0},
        {30, 100000, 30, -1},       // full energy does not regenerate
    };
    for (const RegenerationCase& c : cases) {
        // The energy clock is set back instead of moving the time forward, so now is kStart in
        // each case.
        const int64_t clock = kStart - c.elapsed;
        data().physical = c.energy;
        data().phyStartTime = int32_t(clock);
        player().regeneratePhysical();
        EXPECT_EQ(data().physical, c.after) << c.energy << " after " << c.elapsed;
        EXPECT_EQ(data().phyStartTime, int32_t(c.clockAfter < 0 ? clock : kStart)) << c.energy << " after " << c.elapsed;
    }
    // 250 of the 600 seconds have run, which leaves 350.
    data().physical = 20;
    data().phyStartTime = int32_t(kStart - 250);
    EXPECT_EQ(player().getPhysicalSecondsLeft(), 350);
}

// The shortcut to full energy counts one whole period per missing point: the last point is no
// cheaper than the others, and from empty it takes thirty periods.
TEST_F(PlayerState, EnergyReachesFullOnlyAfterAWholePeriodPerMissingPoint) {
    // 17999 seconds hold 29 whole periods, so an empty player gets 29 points and not 30. One
    // second at 29 points holds none, so nothing changes.
    const std::vector<RegenerationCase> cases = {
        {29, 1, 29, -1},
        {0, 17999, 29, 0},  // one second short of thirty periods
    };
    for (const RegenerationCase& c : cases) {
        const int64_t clock = kStart - c.elapsed;
        data().physical = c.energy;
        data().phyStartTime = int32_t(clock);
        player().regeneratePhysical();
        EXPECT_EQ(data().physical, c.after) << c.energy << " after " << c.elapsed;
        EXPECT_EQ(data().phyStartTime, int32_t(c.clockAfter < 0 ? clock : kStart)) << c.energy << " after " << c.elapsed;
    }
}

// Regeneration leaves the clock of a full player alone, so it can be very old when a level starts.
// A day holds 144 periods, and if setPhysical kept that clock, the next regeneration would give
// the level's cost straight back.
TEST_F(PlayerState, ALevelStartFromFullEnergyIsNotRefundedByAStaleClock) {
    data().physical = 30;
    data().phyStartTime = int32_t(kStart - 86400);
    player().setPhysical(data().physical - UserDataModel::kLevelCost);
    player().regeneratePhysical();
    EXPECT_EQ(data().physical, 25u);
    // One period after the level start brings exactly one point, which shows that the clock was
    // restarted at that moment.
    engine::WallClock::advance(600);
    player().regeneratePhysical();
    EXPECT_EQ(data().physical, 26u);
}

TEST_F(PlayerState, UnlimitedEnergyUsesOneItemAndLastsTheItemsEffect) {
    // The flag is set by hand to show that refreshing works it out anew from noLimitTime, where 0
    // means that no period is running.
    player().setIsNoLimitPhy(true);
    player().refreshNoLimitPhy();
    EXPECT_FALSE(data().isNoLimitPhy) << "no period started";
    player().UseNoLimitPhy();
    EXPECT_EQ(data().noLimitTime, 0u) << "without the item nothing happens";
    EXPECT_TRUE(recorder_.posts.empty());

    player().getPackage()->addItem(UserDataModel::kNoLimitItem, 2);
    player().UseNoLimitPhy();
    EXPECT_EQ(data().noLimitTime, uint32_t(kStart));
    EXPECT_EQ(raw().integer("SELECT noLimitTime FROM user"), kStart);
    EXPECT_EQ(player().getPackage()->getItemNum(UserDataModel::kNoLimitItem), 1);
    EXPECT_EQ(raw().integer("SELECT count FROM item WHERE id=4"), 1);
    EXPECT_EQ(recorder_.keys(), (std::vector<std::string>{ObserverName::MAINUI}));

    engine::WallClock::advance(3599);  // item 4 lasts 3600 s
    player().refreshNoLimitPhy();
    EXPECT_TRUE(data().isNoLimitPhy);
    // The period ends at exactly 3600 seconds, not one second later; the refresh then also zeroes
    // the start time and saves it.
    engine::WallClock::advance(1);
    player().refreshNoLimitPhy();
    EXPECT_FALSE(data().isNoLimitPhy);
    EXPECT_EQ(data().noLimitTime, 0u);
    EXPECT_EQ(raw().integer("SELECT noLimitTime FROM user"), 0);
}

TEST_F(PlayerState, LevelResultsAreStoredAsGivenAndTheirStarsFollowTheThresholds) {
    EXPECT_EQ(player().getMaxPassedBarrier(), 0);
    // The levels are stored out of order, so the highest passed level has to be the largest id and
    // not the latest entry.
    for (int level : {1, 7, 2}) player().setBarrierData(level, 100 * level, 1, true);
    EXPECT_EQ(player().getMaxPassedBarrier(), 7);
    EXPECT_EQ(player().getBarrierScore(7), 700);
    EXPECT_EQ(player().getBarrierScore(3), 0);
    EXPECT_EQ(raw().integer("SELECT score FROM barrier WHERE id=7"), 700);
    EXPECT_EQ(raw().integer("SELECT count(*) FROM barrier"), 3);

    EXPECT_EQ(player().getBarrierStar(2), 0) << "no thresholds for the level";
    // Level 2 scored 200 and was stored with one star. Reaching a threshold exactly counts, so
    // 100, 150 and 200 give three stars, and 100, 200 and 300 further down give two.
    addLevel(2, 100, 150, 200);
    EXPECT_EQ(player().getBarrierStar(2), 3) << "the stored star is not read";
    BarrierModel::getInstance()->clear();
    addLevel(2, 100, 200, 300);
    EXPECT_EQ(player().getBarrierStar(2), 2);
    EXPECT_EQ(player().getBarrierStar(5), 0);
}

TEST_F(PlayerState, TaskStatesDefaultAndSaveOnlyTheirRow) {
    // A day without a record yields a default whose startTime is 1, not 0.
    const TaskData none = player().getTaskData(4);
    EXPECT_EQ(none.day, 4);
    EXPECT_EQ(none.com, 0);
    EXPECT_EQ(none.done, 0);
    EXPECT_EQ(none.startTime, 1);
    EXPECT_EQ(player().IsTaskCom(4), 0);
    EXPECT_EQ(player().IsTaskDone(4), 0);
    engine::WallClock::advance(30);
    player().setTaskData(4, 2, 1, 99, true);
    // With the last argument false the state is kept in memory only, which is why the table holds
    // a single row below.
    player().setTaskData(5, 1, 2, 98, false);
    EXPECT_EQ(player().IsTaskCom(4), 2);
    EXPECT_EQ(player().IsTaskDone(5), 2);
    EXPECT_EQ(raw().integer("SELECT startTime FROM task WHERE day=4"), 99);
    EXPECT_EQ(raw().integer("SELECT count(*) FROM task"), 1);
    EXPECT_EQ(raw().integer("SELECT lastLocalChangeTime FROM user"), 0) << "the player row is not saved";
}

// The model takes ownership of the task.
void addTask(int day, int passion) {
    auto task = std::make_unique<TaskModelElem>();
    task->DAY = day;
    task->PASSION = passion;
    TaskModel::getInstance()->setData(std::move(task));
}

TEST_F(PlayerState, TheTaskTestCompletesTodaysTaskAndReopenedOnesWhoseConditionHolds) {
    for (int day = 1; day <= 7; ++day) addTask(day, day == 6 ? 9 : day + 1);
    addLevel(9, 100, 200, 300);
    data().checkPoint = 20;
    // The first day counts as day 1, so five full days later it is day 6.
    data().fristPlayDay = uint32_t(kStart - 5 * 86400);  // today is day 6

    player().setBarrierData(9, 250, 2, false);
    // A com of 0 with a done of 2 marks a reopened task; completing it sets com and done to 1 and
    // startTime to 0.
    player().setTaskData(2, 0, 2, 50, false);  // reopened
    player().setTaskData(3, 0, 1, 0, false);   // neither today nor reopened
    player().testTaskCom();
    EXPECT_EQ(player().IsTaskCom(6), 0) << "two stars are not enough on day 6";
    EXPECT_EQ(player().IsTaskCom(2), 1);
    EXPECT_EQ(player().IsTaskDone(2), 1);
    EXPECT_EQ(player().getTaskData(2).startTime, 0);
    EXPECT_EQ(player().IsTaskCom(3), 0);

    // 300 points reach the third threshold of level 9, the level that day 6 names in PASSION; the
    // 250 before reached only two.
    player().setBarrierData(9, 300, 3, false);
    player().testTaskCom();
    EXPECT_EQ(player().IsTaskCom(6), 1);
    EXPECT_EQ(raw().integer("SELECT com FROM task WHERE day=6"), 1);
}

// The login is sent although the login status was never set here, unlike the synchronising after a
// gold change. An empty nickname is replaced by a default first.
TEST_F(PlayerState, LoginKeepsTheTokenAndSendsTheLoginWithANicknameAlways) {
    player().setNick("");
    player().Login("token-1");
    EXPECT_EQ(data().token, "token-1");
    EXPECT_EQ(data().nick, "PlayerNmae");
    EXPECT_EQ(sentCount(), 1u);
}

TEST_F(PlayerState, CounterTextsSwitchToTenThousandsFrom10000) {
    // The format receives the amount divided by 10000 without its remainder and adds the zero
    // itself: 19999 gives 1 and reads "10k".
    ChineseTextModel::getInstance()->setData({{87, "%d0k"}});
    const std::vector<std::pair<uint32_t, std::string>> cases = {
        {0, "0"}, {9999, "9999"}, {10000, "10k"}, {19999, "10k"}, {20000, "20k"}};
    for (const auto& [amount, text] : cases) {
        data().gold = amount;
        data().silver = amount;
        EXPECT_EQ(player().getCoinText(), text);
        EXPECT_EQ(player().getSilverText(), text);
    }
}

}  // namespace
