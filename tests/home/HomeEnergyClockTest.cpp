/*
 * Checks the clocks on the home screen: energy regained over time, the countdown of unlimited
 * energy and the time left for the daily tasks. Each test writes time stamps into the player's
 * data relative to the wall clock and then opens the home screen, which settles the elapsed time
 * at once and goes on with each tick. Wall clock and frame time are separate here:
 * WallClock::advance moves the stamps' clock, and stepSeconds makes the ticks that notice it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HomeFixture.h"
#include "data/ItemModel.h"
#include "data/player/UserDataModel.h"
#include "engine/services/WallClock.h"
#include "engine/ui/TextBMFont.h"
#include "home/MainLayer.h"

namespace {

class HomeEnergyClock : public HomeFixture {
protected:
    static long now() { return long(engine::WallClock::now()); }
    std::string energyTimer() const { return home_->getEnergyTimerLabel()->getString(); }
    // Unlimited energy lasting `seconds` from its start.
    static void setUnlimitedDuration(int seconds) {
        // Clearing drops the whole item table, so the row added here is the one that decides the
        // duration.
        ItemModel::getInstance()->clear();
        auto item = std::make_unique<ItemElem>();
        item->ID = UserDataModel::kNoLimitItem;
        item->Effect = seconds;
        ItemModel::getInstance()->setData(std::move(item));
    }
};

// One point takes 600 seconds and 30 is full. An age of 1200 gives 2 points and a new full period,
// 3001 gives 5 and fills the bar, so no countdown shows, and 599 gives none with one second to go.
TEST_F(HomeEnergyClock, ElapsedPeriodsTurnIntoEnergyAndTheClockRestarts) {
    struct Case {
        unsigned energy;
        long age;
        unsigned expected;
        const char* timer;
    };
    const Case cases[] = {
        {25, 1200, 27, "+1 energy in 10:00"},
        {25, 3001, 30, ""},
        {29, 599, 29, "+1 energy in 00:01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        data().physical = c.energy;
        data().phyStartTime = int32_t(now() - c.age);
        // A first day other than 0 marks a player who has been here before; with 0 the home screen
        // would stamp the energy clock anew and wipe out the age under test.
        data().fristPlayDay = 1;
        openHome();
        EXPECT_EQ(data().physical, c.expected);
        EXPECT_EQ(energyTimer(), c.timer);
        home_->removeFromParent();
        step();
    }
}

// The stamp is 599 seconds old, so one more second completes the period and brings 30. The label
// is checked a tick later, when it sees the full bar.
TEST_F(HomeEnergyClock, ALastPointFillsTheBarAndEmptiesTheCountdownOnTheNextTick) {
    data().physical = 29;
    data().phyStartTime = int32_t(now() - 599);
    data().fristPlayDay = 1;
    openHome();
    engine::WallClock::advance(1);
    stepSeconds(1.0);
    EXPECT_EQ(data().physical, 30u);
    EXPECT_EQ(data().phyStartTime, int32_t(now()));
    stepSeconds(1.0);
    EXPECT_EQ(energyTimer(), "");
}

// A stamp 5000 seconds ahead would give a negative age. It is moved to now, the energy stays 20
// and a full period of 10:00 begins.
TEST_F(HomeEnergyClock, AClockSetBackBeforeTheStampRestartsItWithoutGainOrLoss) {
    data().physical = 20;
    data().phyStartTime = int32_t(now() + 5000);
    data().fristPlayDay = 1;
    openHome();
    EXPECT_EQ(data().physical, 20u);
    EXPECT_EQ(data().phyStartTime, int32_t(now()));
    EXPECT_EQ(energyTimer(), "+1 energy in 10:00");
}

// Of 7200 seconds 3200 are used, leaving 4000, or 1:06:40; under an hour the hours are dropped.
// The normal energy panel and bar are hidden meanwhile and return when the time is up.
TEST_F(HomeEnergyClock, UnlimitedEnergyCountsDownAndItsEndRestoresThePanel) {
    setUnlimitedDuration(7200);
    data().physical = 10;
    data().phyStartTime = int32_t(now());
    data().fristPlayDay = 1;
    data().noLimitTime = uint32_t(now() - 3200);
    openHome();
    EXPECT_TRUE(data().isNoLimitPhy);
    EXPECT_EQ(energyTimer(), "1:06:40");
    EXPECT_FALSE(widget("Panel_jingli")->isVisible());
    EXPECT_FALSE(widget("ProgressBar_56")->isVisible());

    // Leaves 59 of the 4000 seconds; the second advance then lands exactly on the end, which
    // already counts as over.
    engine::WallClock::advance(4000 - 59);
    stepSeconds(1.0);
    EXPECT_EQ(energyTimer(), "00:59");
    engine::WallClock::advance(59);
    stepSeconds(1.0);
    EXPECT_FALSE(data().isNoLimitPhy);
    EXPECT_EQ(data().noLimitTime, 0u);
    EXPECT_TRUE(widget("Panel_jingli")->isVisible());
    EXPECT_TRUE(widget("ProgressBar_56")->isVisible());
}

// A start 100 seconds ahead would stretch the 7200 seconds, so the effect ends at once instead of
// waiting for the clock to catch up.
TEST_F(HomeEnergyClock, AClockSetBackBeforeTheStartEndsUnlimitedEnergy) {
    setUnlimitedDuration(7200);
    data().fristPlayDay = 1;
    data().noLimitTime = uint32_t(now() + 100);
    openHome();
    EXPECT_FALSE(data().isNoLimitPhy);
    EXPECT_EQ(data().noLimitTime, 0u);
    EXPECT_TRUE(widget("Panel_jingli")->isVisible());
}

// The count runs to 23:59:59, one second short of midnight: 8:05:03 into the day leaves 15:54:56,
// and the day's last second shows zero.
TEST_F(HomeEnergyClock, TheTaskCountdownShowsTheTimeLeftToMidnight) {
    struct Case {
        long secondsIntoDay;
        const char* countdown;
    };
    for (const Case& c : {Case{8 * 3600 + 5 * 60 + 3, "15:54:56"}, Case{23 * 3600 + 59 * 60 + 59, "0:00:00"}}) {
        engine::WallClock::setFixed(kFixedTime + c.secondsIntoDay);
        openHome();
        EXPECT_EQ(home_->getTaskTimerLabel()->getString(), c.countdown);
        home_->removeFromParent();
        step();
    }
}

// A first day of 0 means no launch yet, and opening the home screen stamps it together with the
// energy clock.
TEST_F(HomeEnergyClock, TheFirstLaunchKeepsItsDayAndEnergyClockInOneSavedRow) {
    ASSERT_EQ(data().fristPlayDay, 0u);
    openHome();
    EXPECT_EQ(data().fristPlayDay, uint32_t(now()));
    EXPECT_EQ(data().phyStartTime, int32_t(now()));
    // The save as the next process reads it.
    data().fristPlayDay = 0;
    // The value in memory was just cleared, so the stamp found after this load was saved by
    // opening the screen.
    ASSERT_TRUE(DBHelper::shared()->loadUserData());
    EXPECT_EQ(data().fristPlayDay, uint32_t(now()));
}

}  // namespace
