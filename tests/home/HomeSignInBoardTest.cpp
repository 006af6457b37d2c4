/*
 * Checks the monthly sign-in board: which days are dimmed or pulse, what signing in changes, and
 * how the timed gift bag offer runs and ends. Most tests write the sign-in state straight into
 * SigninModel before opening the board; one goes through the fake server's requests and replies
 * instead. Model, board and home map are tied together by notifications, so some tests post a key
 * themselves to start a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeServer.h"
#include "HomeSignInFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/NewbieGuideMgr.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Button.h"
#include "home/HomeScreens.h"
#include "home/MainLayer.h"
#include "home/SignInLayer.h"

namespace {

class HomeSignInBoard : public HomeSignInFixture {
protected:
    static void post(const char* key) { NotificationCenterExtra::getInstance()->postNotification(nullptr, key); }
    // A day counts as pulsing while any action runs on its node. A board must be open, since
    // board() is used without a check.
    static std::vector<int> pulsingDays() {
        std::vector<int> days;
        for (int day = 0; day < SignInLayer::kDays; ++day) {
            if (board()->getDay(day)->getNumberOfRunningActions() > 0) days.push_back(day);
        }
        return days;
    }
};

TEST_F(HomeSignInBoard, WithNoDaySignedNothingIsDimmedAndTheFirstChestDayPulses) {
    // Days count from 0, so -1 means that none is signed yet.
    state(0, -1, 1);
    openBoard();
    for (int day = 0; day < SignInLayer::kDays; ++day) {
        EXPECT_TRUE(board()->getDay(day)->isBright()) << day;
        EXPECT_TRUE(board()->getDay(day)->isTouchEnabled()) << day;
    }
    EXPECT_FALSE(part("Image_HeadBorder")->isVisible());
    EXPECT_EQ(pulsingDays(), std::vector<int>{5});
    EXPECT_TRUE(part("Button_Signin")->isVisible());
    EXPECT_FALSE(part("Button_Close")->isVisible());
    // The number is 31 minus the server's day: 31 - 0 = 31 here, and 31 - 29 = 2 in the next test.
    EXPECT_EQ(label("Label_TimeLine"), "31 days left on this board");
}

TEST_F(HomeSignInBoard, SignedDaysAreDimmedAndOnlyTheNextChestDayPulses) {
    struct Case {
        int clientDay;
        std::vector<int> pulsing;
    };
    // The pulse goes to the first chest day after the last signed one: 5 leads to 10, and 27 to
    // 28. After 28 no chest day is left, so nothing pulses.
    for (const Case& c : {Case{5, {10}}, Case{12, {20}}, Case{27, {28}}, Case{28, {}}, Case{30, {}}}) {
        SCOPED_TRACE(c.clientDay);
        state(29, c.clientDay, 0);
        openBoard();
        EXPECT_EQ(pulsingDays(), c.pulsing);
        EXPECT_FALSE(board()->getDay(c.clientDay)->isBright());
        EXPECT_FALSE(board()->getDay(c.clientDay)->isTouchEnabled());
        // Day 30 is the last on the board and has no day after it to look at.
        if (c.clientDay < 30) {
            EXPECT_TRUE(board()->getDay(c.clientDay + 1)->isBright());
        }
        EXPECT_TRUE(part("Image_HeadBorder")->isVisible());
        EXPECT_EQ(part("Image_HeadBorder")->getPositionX(), board()->getDay(c.clientDay)->getPositionX());
        EXPECT_TRUE(part("Button_Close")->isVisible());
        EXPECT_EQ(label("Label_TimeLine"), "2 days left on this board");
        board()->removeFromParent();
        step();
    }
}

TEST_F(HomeSignInBoard, SigningInOnAChestDayOpensTheGiftBagForAnHour) {
    HomeServer server;
    ASSERT_TRUE(server.connected());
    data().token = "tok";
    player().setLoginStatus(true);
    openBoard();
    ASSERT_TRUE(server.waitForPackets(1));
    EXPECT_EQ(server.ids(), std::vector<uint16_t>{3001});
    // The server is on day 5, the player has signed up to day 4, and signing in is allowed, so day
    // 5, a chest day, is the one to sign.
    ASSERT_TRUE(server.answer(3002, HomeServer::signinState(5, 4, 1, 0, 0), ObserverName::SIGNIN_UI));
    EXPECT_EQ(pulsingDays(), std::vector<int>{5});
    tapNode(part("Button_Signin"));
    ASSERT_TRUE(server.waitForPackets(2));
    EXPECT_EQ(server.ids().back(), 3003);
    // A result of 0 means success: the model moves to day 5, further signing is barred, and the
    // gift bag for day 5 opens with 3600 seconds to run.
    ASSERT_TRUE(server.answer(3004, HomeServer::result(0), ObserverName::MAIN_ICON_TIP));
    EXPECT_EQ(SigninModel::getInstance()->getClientDay(), 5);
    EXPECT_EQ(SigninModel::getInstance()->getAllowSignin(), 0);
    EXPECT_EQ(giftBags_, std::vector<int>{5});
    ASSERT_NE(board()->getChildByTag(SignInLayer::kGiftBagTag), nullptr);
    EXPECT_EQ(SigninModel::getInstance()->getGiftBagBuyCountdown(), 3600);
    stepSeconds(1.0);
    // The redraw that followed the sign-in left the offer running.
    EXPECT_TRUE(part("Button_7")->isVisible());
    EXPECT_EQ(label("BitmapLabel_8"), "00:59:59");
    EXPECT_EQ(pulsingDays(), std::vector<int>{10});
    EXPECT_TRUE(part("Button_Close")->isVisible());
    EXPECT_FALSE(part("Button_Signin")->isVisible());
    // After the sign-in the board asks for the state again, which makes a third request with the
    // same id as the first.
    ASSERT_TRUE(server.waitForPackets(3));
    EXPECT_EQ(server.ids().back(), 3001);
    // Hiding the offer removes the button and the gift bag screen and also clears the stored
    // countdown, so a reopened board would not bring it back.
    post(ObserverName::HideGiftBagBuy);
    EXPECT_FALSE(part("Button_7")->isVisible());
    EXPECT_EQ(board()->getChildByTag(SignInLayer::kGiftBagTag), nullptr);
    EXPECT_EQ(SigninModel::getInstance()->getGiftBagBuyCountdown(), 0);
}

TEST_F(HomeSignInBoard, TheOfferEndsWithItsCountdown) {
    state(12, 10, 0, 0, 2);
    openBoard();
    EXPECT_TRUE(part("Button_7")->isVisible());
    // The offer belongs to day 10, the last signed chest day, although the server is already on
    // day 12.
    tapNode(part("Button_7"));
    EXPECT_EQ(giftBags_, std::vector<int>{10});
    stepSeconds(1.0);
    EXPECT_EQ(label("BitmapLabel_8"), "00:0:1");
    stepSeconds(1.0);
    EXPECT_FALSE(board()->isGiftBagActive());
    EXPECT_FALSE(part("Button_7")->isVisible());
    EXPECT_EQ(board()->getChildByTag(SignInLayer::kGiftBagTag), nullptr);
    EXPECT_EQ(SigninModel::getInstance()->getGiftBagBuyCountdown(), 0);
}

TEST_F(HomeSignInBoard, TheCountdownShowsMinutesAndSecondsWithoutLeadingZeros) {
    // One second later 307 are left, which is 5 * 60 + 7 and shows as 5:7.
    state(12, 10, 0, 0, 308);
    openBoard();
    stepSeconds(1.0);
    EXPECT_EQ(label("BitmapLabel_8"), "00:5:7");
}

TEST_F(HomeSignInBoard, AReopenedBoardContinuesTheStoredCountdown) {
    state(12, 10, 0, 0, 600);
    openBoard();
    stepSeconds(10.0);
    tapNode(part("Button_X"));
    stepSeconds(0.5);
    EXPECT_EQ(board(), nullptr);
    // The ten seconds were written back to the model, 600 - 10 = 590, and the half second spent
    // closing takes none off. One second after reopening, 589 = 9 * 60 + 49 is shown.
    EXPECT_EQ(SigninModel::getInstance()->getGiftBagBuyCountdown(), 590);
    openBoard();
    stepSeconds(1.0);
    EXPECT_EQ(label("BitmapLabel_8"), "00:9:49");
}

TEST_F(HomeSignInBoard, NotLoggedInSigningInShowsTheToastAndSendsNothing) {
    state(3, 2, 1);
    openBoard();
    // Counted after the board has opened, so that only a packet sent by the tap could change it.
    const std::size_t before = sentCount();
    tapNode(part("Button_Signin"));
    EXPECT_EQ(toastText(), "Connect to the game server first.");
    EXPECT_EQ(sentCount(), before);
}

TEST_F(HomeSignInBoard, ASignInOnTheLastDayChangesNothing) {
    state(30, 30, 1);
    openBoard();
    // Set after opening and to odd amounts, so any reward paid out by the post would show.
    data().gold = 7;
    data().silver = 9;
    post(ObserverName::SIGNIN);
    EXPECT_EQ(SigninModel::getInstance()->getClientDay(), 30);
    EXPECT_EQ(board()->getShownDay(), 30);
    EXPECT_EQ(data().gold, 7u);
    EXPECT_EQ(data().silver, 9u);
    EXPECT_TRUE(giftBags_.empty());
}

TEST_F(HomeSignInBoard, TheHomeMapOpensTheBoardByItselfOnceAndNotOverATutorialStep) {
    HomeScreens::install();
    data().checkPoint = 7;
    engine::Node* guide = engine::Node::create();
    // A node with the guide layer's tag stands in for a running tutorial step. While it is there
    // the notification opens no board, and once it is gone the same notification does.
    scene()->addChild(guide, NewbieGuideMgr::kGuideLayerTag, NewbieGuideMgr::kGuideLayerTag);
    openHome();
    state(3, 2, 1);
    post(ObserverName::MAIN_ICON_TIP);
    EXPECT_EQ(board(), nullptr);
    guide->removeFromParent();
    post(ObserverName::MAIN_ICON_TIP);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getParent(), home_);
    EXPECT_EQ(board()->getLocalZOrder(), 10240);
    // With the button's actions stopped, the single board cannot depend on an animation that is
    // still running; the map has to remember that it opened one.
    widget("Button_signin")->stopAllActions();
    post(ObserverName::MAIN_ICON_TIP);
    EXPECT_EQ(nodesOfType("SignInLayer").size(), 1u);
}

}  // namespace
