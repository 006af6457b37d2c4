/*
 * Tests the daily task screen: the panel each row shows, the two countdowns, the collecting of
 * rewards and the paid reopening of a missed task. A row's look follows from today's task day and
 * two stored values, how far the task has come and whether its time is running. Time passes when a
 * test moves the wall clock and steps the screen together. A reopening is pending from the tap
 * until ResetTaskSuc or ResetTaskFail arrives, and gold is taken on the first of these.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HomeServer.h"
#include "HomeSignInFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/TaskModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/services/WallClock.h"
#include "home/MainLayer.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "home/HomeScreens.h"
#include "home/TaskCell.h"
#include "home/TaskLayer.h"

namespace {

// Values of IsTaskCom: the task is not met yet, met but not collected, or collected.
constexpr int kOpen = 0, kComplete = 1, kCollected = 2;
// Values of IsTaskDone: the task's time was not touched, has run out or was ended by collecting,
// or was started again by a reopening.
constexpr int kUntouched = 0, kClosed = 1, kReopened = 2;

class HomeTasks : public HomeSignInFixture {
protected:
    void SetUp() override {
        HomeSignInFixture::SetUp();
        data().checkPoint = 1;
        data().gold = 30;
        data().token = "tok";
    }
    void TearDown() override {
        // A test may put rows of its own in the task table; the next one reads the shipped ones.
        TaskModel::getInstance()->clear();
        HomeSignInFixture::TearDown();
    }
    // Today is task day `day`; the level reached allows it.
    static void today(int day) {
        // Raises the level when the day needs it and does not lower it, so a test may set a higher
        // level before or after this call.
        data().checkPoint = unsigned(std::max<int>(int(data().checkPoint), day));
        TaskModel::getInstance()->setTodayTaskNum(day);
    }
    TaskLayer* openTasks() {
        TaskLayer* layer = TaskLayer::create();
        // The same depth at which the home screen places its task screen.
        scene()->addChild(layer, 20528);
        // The screen pops in.
        stepSeconds(0.25);
        return layer;
    }
    // Null when no task screen is open, which is how a test sees that it has closed.
    static TaskLayer* tasks() {
        const std::vector<engine::Node*> found = nodesOfType("TaskLayer");
        return found.empty() ? nullptr : static_cast<TaskLayer*>(found[0]);
    }
    static engine::ui::Widget* in(int day, const char* name) {
        // Days count from 1 and cells from 0. The screen must be open, since the result of tasks()
        // is used unchecked.
        return engine::ui::Helper::seekWidgetByName(tasks()->getCells()[std::size_t(day - 1)]->getRow(), name);
    }
    // The panel a day's row shows.
    static std::string panel(int day) {
        // The names of all visible panels are joined, so two panels showing at once give a string
        // that matches no expected one, and none gives an empty string.
        std::string shown;
        for (const char* name : {"Panel_reset", "Panel_ing", "Panel_un", "Panel_com"}) {
            if (in(day, name)->isVisible()) shown += name;
        }
        return shown;
    }
    static std::string timeLeft(int day) {
        engine::ui::Widget* label = in(day, "Label_time");
        // A hidden label reports "<hidden>", so a stale text left in it is not mistaken for a
        // running countdown.
        return label->isVisible() ? dynamic_cast<engine::ui::Text*>(label)->getString() : "<hidden>";
    }
    // A tap in the middle of a day's row.
    void tapRow(int day) {
        engine::ui::Widget* row = tasks()->getCells()[std::size_t(day - 1)]->getRow();
        // The middle is given in the row's own space and converted, so the tap lands right
        // wherever the row sits on the screen.
        tap(row->convertToWorldSpace({row->getContentSize().width / 2, row->getContentSize().height / 2}));
    }
    static void post(const char* key) { NotificationCenterExtra::getInstance()->postNotification(nullptr, key); }
    // One more second of wall and screen time.
    void second() {
        // The wall clock moves first, so that the screen's tick within the next second already
        // reads the new time.
        engine::WallClock::advance(1);
        stepSeconds(1.0);
    }
};

TEST_F(HomeTasks, EachRowShowsThePanelOfItsState) {
    struct Case {
        int day, com, done;
        const char* shown;
        const char* time;
    };
    // Today is day 3; the wall clock stands at 00:00:00.
    const Case cases[] = {
        {3, kOpen, kUntouched, "Panel_ing", "Time left 23:59:59"},
        {3, kComplete, kUntouched, "Panel_ing", "<hidden>"},
        {3, kCollected, kClosed, "Panel_com", nullptr},
        {2, kOpen, kClosed, "Panel_reset", nullptr},
        {2, kComplete, kClosed, "Panel_ing", "<hidden>"},
        {2, kCollected, kClosed, "Panel_com", nullptr},
        {2, kOpen, kReopened, "Panel_ing", "Time left 24:0:0"},
        {1, kComplete, kReopened, "Panel_ing", "<hidden>"},
        {5, kOpen, kUntouched, "Panel_un", nullptr},
    };
    today(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.com) + " " + std::to_string(c.done));
        // Now is stored as the start time, so a reopened task has used up none of its day.
        player().setTaskData(c.day, c.com, c.done, int(engine::WallClock::now()), false);
        openTasks();
        EXPECT_EQ(panel(c.day), c.shown);
        if (c.time) {
            EXPECT_EQ(timeLeft(c.day), c.time);
        }
        tasks()->removeFromParent();
        step();
    }
}

TEST_F(HomeTasks, TodaysOpenTaskClosesAtOneSecondToMidnight) {
    today(2);
    // The fixed time is a midnight, so this is 23:59:58, one second before the task ends.
    engine::WallClock::setFixed(kFixedTime + 86400 - 2);
    openTasks();
    EXPECT_EQ(timeLeft(2), "Time left 0:00:01");
    second();
    EXPECT_EQ(timeLeft(2), "Time left 0:00:00");
    EXPECT_EQ(player().IsTaskDone(2), kClosed);
    // The next day the missed task offers its reopening.
    today(3);
    second();
    EXPECT_EQ(panel(2), "Panel_reset");
}

TEST_F(HomeTasks, AReopenedTaskCountsDownItsDayAndClosesAtZero) {
    today(4);
    player().setTaskData(2, kOpen, kReopened, int(engine::WallClock::now()), false);
    openTasks();
    EXPECT_EQ(timeLeft(2), "Time left 24:0:0");
    second();
    EXPECT_EQ(timeLeft(2), "Time left 23:59:59");
    // One second has passed already and second() adds another: 1 + 86398 + 1 = 86400, the whole
    // day.
    engine::WallClock::advance(86400 - 2);
    second();
    EXPECT_EQ(timeLeft(2), "Time left 0:0:0");
    EXPECT_EQ(player().IsTaskDone(2), kClosed);
    // The tick that reaches zero closes the task while the row still shows its time; the reopening
    // is offered one tick later.
    second();
    EXPECT_EQ(panel(2), "Panel_reset");
}

TEST_F(HomeTasks, CollectingAMetTaskPaysItsRewardsOnce) {
    today(1);
    // Meets the task of day 1 before the screen opens, so it is already complete when the rows are
    // read.
    data().checkPoint = 3;
    openTasks();
    EXPECT_EQ(player().IsTaskCom(1), kComplete);
    // Rewards are checked as a gain over these counts, one each of items 501 and 1.
    const uint16_t before[] = {player().getPackage()->getItemNum(501), player().getPackage()->getItemNum(1)};
    tapRow(1);
    EXPECT_EQ(player().getPackage()->getItemNum(501), before[0] + 1);
    EXPECT_EQ(player().getPackage()->getItemNum(1), before[1] + 1);
    EXPECT_EQ(player().IsTaskCom(1), kCollected);
    EXPECT_EQ(player().IsTaskDone(1), kClosed);
    EXPECT_EQ(panel(1), "Panel_com");
    // The row is still there after collecting, so a second tap must find the task collected and
    // pay nothing.
    tapRow(1);
    EXPECT_EQ(player().getPackage()->getItemNum(501), before[0] + 1);
}

TEST_F(HomeTasks, ARewardAbove999IsSilver) {
    TaskModel::getInstance()->clear();
    auto row = std::make_unique<TaskModelElem>();
    row->DAY = 1;
    row->PASSION = 1;
    // An ordinary item beside an id above 999. The count of the second, 200, goes to silver, and
    // no item 1001 may turn up in the bag.
    row->ITEMS = {{501, 1}, {1001, 200}};
    TaskModel::getInstance()->setData(std::move(row));
    today(1);
    openTasks();
    const unsigned silver = data().silver;
    const uint16_t items = player().getPackage()->getItemNum(501);
    tapRow(1);
    EXPECT_EQ(data().silver - silver, 200u);
    EXPECT_EQ(player().getPackage()->getItemNum(501), items + 1);
    EXPECT_EQ(player().getPackage()->getItemNum(1001), 0);
}

TEST_F(HomeTasks, AReopeningIsChargedOnlyWhenTheServerAgrees) {
    HomeServer server;
    ASSERT_TRUE(server.connected());
    recordSyncs();
    today(4);
    openTasks();
    // Opening the screen asks for the task list with 2801; it must have gone out before the reply
    // is given.
    ASSERT_TRUE(server.waitForPackets(1));
    EXPECT_EQ(server.ids(), std::vector<uint16_t>{2801});
    FakeGameServer::Body list;
    list.i32(0).u8(3).i32(1).u8(2).u32(0).u8(1);
    ASSERT_TRUE(server.answer(2802, list, ObserverName::TASKUI));
    ASSERT_EQ(panel(2), "Panel_reset");
    tapNode(in(2, "Button_reset"));
    EXPECT_EQ(tasks()->getPendingResetDay(), 2);
    // One reopening at a time: while day 2 waits for its answer, the tap on day 3 neither replaces
    // it nor sends a request.
    tapNode(in(3, "Button_reset"));
    EXPECT_EQ(tasks()->getPendingResetDay(), 2);
    ASSERT_TRUE(server.waitForPackets(2));
    EXPECT_EQ(server.ids(), (std::vector<uint16_t>{2801, 2803}));
    const std::vector<uint8_t> request = server.bodies(2803)[0];
    // The day is the byte that follows the token in the request.
    EXPECT_EQ(request[HomeServer::afterToken(request)], 2);
    // Nothing is charged or synced on the strength of the request alone.
    EXPECT_EQ(data().gold, 30u);
    EXPECT_TRUE(syncs_.empty());
    ASSERT_TRUE(server.answer(2804, HomeServer::result(0), ObserverName::ResetTaskSuc));
    EXPECT_EQ(data().gold, 30u - unsigned(TaskModel::getInstance()->getNeedCoin(2)));
    EXPECT_EQ(syncs_, std::vector<int>{10});
    EXPECT_EQ(player().IsTaskDone(2), kReopened);
    EXPECT_EQ(tasks()->getPendingResetDay(), TaskLayer::kNoneReopening);
    // The new day starts at the moment of the confirmation, so all 24 hours are left.
    EXPECT_EQ(timeLeft(2), "Time left 24:0:0");
    // A stray confirmation changes nothing.
    post(ObserverName::ResetTaskSuc);
    EXPECT_EQ(data().gold, 30u - unsigned(TaskModel::getInstance()->getNeedCoin(2)));
    EXPECT_EQ(syncs_.size(), 1u);
}

TEST_F(HomeTasks, ARefusedReopeningChargesNothingAndLetsTheNextOneGo) {
    // There is no server in this test; the player is marked as logged in and the refusal is posted
    // by hand.
    player().setLoginStatus(true);
    today(4);
    player().setTaskData(2, kOpen, kClosed, 0, false);
    openTasks();
    tapNode(in(2, "Button_reset"));
    post(ObserverName::ResetTaskFail);
    EXPECT_EQ(tasks()->getPendingResetDay(), TaskLayer::kNoneReopening);
    EXPECT_EQ(data().gold, 30u);
    EXPECT_EQ(player().IsTaskDone(2), kClosed);
    // The refusal cleared the pending day, so the same day can be asked for again.
    tapNode(in(2, "Button_reset"));
    EXPECT_EQ(tasks()->getPendingResetDay(), 2);
}

TEST_F(HomeTasks, GoldShortOpensTheMissingGoldPromptAndSendsNothing) {
    today(4);
    data().gold = 1;
    player().setTaskData(2, kOpen, kClosed, 0, false);
    openTasks();
    const std::size_t before = sentCount();
    // The price is checked before the request: one gold brings up the prompt, and no day becomes
    // pending.
    tapNode(in(2, "Button_reset"));
    EXPECT_EQ(standIns(), 1u);
    EXPECT_EQ(sentCount(), before);
    EXPECT_EQ(tasks()->getPendingResetDay(), TaskLayer::kNoneReopening);
}

TEST_F(HomeTasks, TheTopBarOpensTheTasksFromItsButton) {
    // Registers the screens that the home buttons open; the task button finds the task screen
    // through this.
    HomeScreens::install();
    // Far enough for the task button to show on the top bar.
    data().checkPoint = 2;
    openHome();
    tapNode(widget("Button_task"));
    ASSERT_NE(tasks(), nullptr);
    EXPECT_EQ(tasks()->getParent(), static_cast<engine::Node*>(home_));
    EXPECT_EQ(tasks()->getLocalZOrder(), 20528);
    tapNode(engine::ui::Helper::seekWidgetByName(tasks()->getRoot(), "Button_close"));
    stepSeconds(0.5);
    EXPECT_EQ(tasks(), nullptr);
}

}  // namespace
