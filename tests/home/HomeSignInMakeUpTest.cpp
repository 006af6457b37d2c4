/*
 * Drives the make-up of a missed day on the sign-in board, from the tap on Button_buqian to the
 * charge. A tap sends request 3005 and leaves gold alone; the BUQIAN notification, which follows
 * reply 3006 with result 0, moves the client day on, pays the day and takes the price. Tests with
 * a HomeServer go through the real packets, while the others log the player in by hand and post
 * the notification themselves. The state is set before the board opens, and what is still owed
 * lives in SignInMakeUp, outside the board.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HomeServer.h"
#include "HomeSignInFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/RewardModels.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Button.h"
#include "home/SignInLayer.h"
#include "home/SignInMakeUp.h"

namespace {

class HomeSignInMakeUp : public HomeSignInFixture {
protected:
    void SetUp() override {
        HomeSignInFixture::SetUp();
        data().token = "tok";
        // Covers the first make-up, which costs 2, with enough left to see a wrong second charge.
        data().gold = 10;
    }
    // Today signed on server day 4 with day 3 the last one signed: day 4 can be made up.
    void openWithMissedDay(int supplements = 0) {
        // Server day 4 less client day 3 leaves one day to make up, and allow 0 means that today's
        // sign-in is done.
        state(4, 3, 0, supplements);
        openBoard();
    }
    static engine::ui::Widget* makeUpButton() { return part("Button_buqian"); }
    std::size_t sent(HomeServer& server, uint16_t id) const { return server.bodies(id).size(); }
    // Stands in for an accepted 3006 reply, so a test can place the confirmation at an exact
    // moment without a server.
    static void confirm() { NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::BUQIAN); }
};

// The button needs three things at once: allow at 0, a client day behind the server day, and fewer
// than 30 make-ups so far. Each hidden case breaks one of them, and 29 against 30 pins the limit.
TEST_F(HomeSignInMakeUp, TheButtonShowsOnlyWithTodaySignedAndADayMissed) {
    struct Case {
        int serverDay, clientDay, allow, supplements;
        bool shown;
    };
    const Case cases[] = {
        {4, 3, 0, 0, true},
        {4, 4, 0, 0, false},
        {4, 1, 1, 0, false},  // today not signed yet
        {4, 1, 0, 29, true},
        {4, 1, 0, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supplements);
        state(c.serverDay, c.clientDay, c.allow, c.supplements);
        openBoard();
        EXPECT_EQ(makeUpButton()->isVisible(), c.shown);
        // The price is looked up by the number of make-ups already made and is written even while
        // the button is hidden.
        EXPECT_EQ(label("BitmapLabel_buqian"), std::to_string(BuqianCostModel::getInstance()->getCost(c.supplements)));
        // The board goes before the next state is set, so each case reads a board built from its
        // own numbers.
        board()->removeFromParent();
        step();
    }
}

TEST_F(HomeSignInMakeUp, TodaysSignInShowsTheButtonWhenADayIsLeftBehind) {
    // Two days behind on purpose: signing today moves the client day from 2 to 3, still short of
    // 4. From client day 3 nothing would be left to make up.
    state(4, 2, 1);
    openBoard();
    EXPECT_FALSE(makeUpButton()->isVisible());
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::SIGNIN);
    EXPECT_EQ(SigninModel::getInstance()->getClientDay(), 3);
    EXPECT_TRUE(makeUpButton()->isVisible());
}

TEST_F(HomeSignInMakeUp, AnAcceptedMakeUpFillsThePaysAndChargesTheShownPrice) {
    HomeServer server;
    ASSERT_TRUE(server.connected());
    recordSyncs();
    openWithMissedDay(3);
    // Opening the board sends 3001. Waiting for it here keeps it ahead of 3005 in the order
    // checked at the end.
    ASSERT_TRUE(server.waitForPackets(1));
    // Three make-ups are already made, so the price comes from count 3. It is read before the
    // confirmation raises the count to 4.
    const int price = BuqianCostModel::getInstance()->getCost(3);
    ASSERT_EQ(label("BitmapLabel_buqian"), std::to_string(price));
    const unsigned silver = data().silver;
    tapNode(makeUpButton());
    ASSERT_TRUE(server.waitForPackets(2));
    EXPECT_EQ(server.ids().back(), 3005);
    EXPECT_EQ(data().gold, 10u);
    // A second tap while the first request is unanswered; it must not send or charge again.
    tapNode(makeUpButton());
    ASSERT_TRUE(server.answer(3006, HomeServer::result(0), ObserverName::BUQIAN));
    EXPECT_EQ(SigninModel::getInstance()->getClientDay(), 4);
    EXPECT_FALSE(board()->getDay(4)->isBright());
    EXPECT_EQ(data().silver - silver, 100u);
    EXPECT_EQ(data().gold, 10u - unsigned(price));
    EXPECT_EQ(syncs_, std::vector<int>{6});
    EXPECT_EQ(SigninModel::getInstance()->getTodaySigninSupplementCount(), 4);
    // Client day 4 has caught up with server day 4, so nothing is left to make up.
    EXPECT_FALSE(makeUpButton()->isVisible());
    // The second tap sent nothing: after the make-up comes the refresh of the state.
    ASSERT_TRUE(server.waitForPackets(3));
    EXPECT_EQ(server.ids(), (std::vector<uint16_t>{3001, 3005, 3001}));
}

TEST_F(HomeSignInMakeUp, ARefusedMakeUpChargesNothingAndKeepsTheMakeUpOut) {
    HomeServer server;
    ASSERT_TRUE(server.connected());
    player().setLoginStatus(true);
    openWithMissedDay();
    tapNode(makeUpButton());
    ASSERT_TRUE(server.waitForPackets(2));
    // Result 1 posts no notification to wait for, hence the silent answer.
    ASSERT_TRUE(server.answerSilently(3006, HomeServer::result(1)));
    EXPECT_EQ(data().gold, 10u);
    EXPECT_EQ(SigninModel::getInstance()->getClientDay(), 3);
    // A refusal does not unlock the button: the make-up stays out, so the next tap adds nothing to
    // the owed count and sends no second 3005.
    EXPECT_TRUE(board()->isMakeUpOut());
    tapNode(makeUpButton());
    EXPECT_EQ(SignInMakeUp::getInstance()->owedCount(), 1u);
    EXPECT_EQ(sent(server, 3005), 1u);
}

TEST_F(HomeSignInMakeUp, ANewStateLetsTheNextMakeUpGo) {
    player().setLoginStatus(true);
    openWithMissedDay();
    tapNode(makeUpButton());
    ASSERT_TRUE(board()->isMakeUpOut());
    // A fresh state clears the board's own lock but not the owed count, which therefore goes from
    // 1 to 2 with the next tap.
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::SIGNIN_UI);
    EXPECT_FALSE(board()->isMakeUpOut());
    tapNode(makeUpButton());
    EXPECT_EQ(SignInMakeUp::getInstance()->owedCount(), 2u);
}

TEST_F(HomeSignInMakeUp, GoldShortOpensTheMissingGoldPromptAndSendsNothing) {
    player().setLoginStatus(true);
    // One gold is below the first price of 2, so the tap must stop before the request.
    data().gold = 1;
    openWithMissedDay();
    const std::size_t before = sentCount();
    tapNode(makeUpButton());
    EXPECT_EQ(standIns(), 1u);
    EXPECT_EQ(sentCount(), before);
    EXPECT_FALSE(board()->isMakeUpOut());
}

TEST_F(HomeSignInMakeUp, NotLoggedInShowsTheToast) {
    openWithMissedDay();
    const std::size_t before = sentCount();
    tapNode(makeUpButton());
    EXPECT_EQ(toastText(), "Connect to the game server first.");
    EXPECT_EQ(sentCount(), before);
}

TEST_F(HomeSignInMakeUp, AConfirmationAfterTheBoardClosedIsStillChargedOnce) {
    player().setLoginStatus(true);
    openWithMissedDay();
    tapNode(makeUpButton());
    tapNode(part("Button_X"));
    // Lets the closing board leave the scene, so that the confirmation finds no board to handle
    // it.
    stepSeconds(0.5);
    ASSERT_EQ(board(), nullptr);
    confirm();
    EXPECT_EQ(data().gold, 8u);
    EXPECT_EQ(SigninModel::getInstance()->getClientDay(), 4);
    // The first confirmation used up the one owed make-up, so this one finds nothing to charge: 10
    // - 2 = 8 and it stays 8.
    confirm();
    EXPECT_EQ(data().gold, 8u);
}

TEST_F(HomeSignInMakeUp, AChargeNeverTakesGoldBelowZero) {
    player().setLoginStatus(true);
    // Three days behind, so the confirmation does have a day to fill and the charge really
    // happens.
    state(5, 2, 0);
    data().gold = 2;
    openBoard();
    tapNode(makeUpButton());
    // The gold went elsewhere before the confirmation.
    data().gold = 1;
    // The price of 2 meets 1 gold. The result must stop at 0, since a plain unsigned subtraction
    // would wrap to a huge number.
    confirm();
    EXPECT_EQ(data().gold, 0u);
}

TEST_F(HomeSignInMakeUp, AConfirmationWithNoDayMissedChangesNothing) {
    player().setLoginStatus(true);
    openWithMissedDay();
    tapNode(makeUpButton());
    // The day gets filled some other way while the request is out. With client and server day
    // equal, the confirmation must neither charge nor count a make-up, even though one is owed.
    SigninModel::getInstance()->setClientDay(4);
    confirm();
    EXPECT_EQ(data().gold, 10u);
    EXPECT_EQ(SigninModel::getInstance()->getClientDay(), 4);
    EXPECT_EQ(SigninModel::getInstance()->getTodaySigninSupplementCount(), 0);
}

}  // namespace
