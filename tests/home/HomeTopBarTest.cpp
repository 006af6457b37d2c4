#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "app/ScreenRegistry.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/NewbieGuideMgr.h"
#include "data/RewardModels.h"
#include "data/player/MailModels.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/MainLayer.h"
#include "net/link/ClientBase.h"
#include "support/net/FakeGameServer.h"

namespace {

// A screen another area registers later; here it only shows that it was asked for.
class StandInScreen : public engine::Layer {
public:
    // Provides the static create() that the factories registered below return.
    ENGINE_CREATE_FUNC(StandInScreen)
    const char* typeName() const override { return "StandInScreen"; }
};

class HomeTopBar : public HomeFixture {
protected:
    std::string label(const std::string& name) const {
        engine::ui::Widget* found = widget(name);
        if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(found)) return bitmap->getString();
        if (auto* text = dynamic_cast<engine::ui::Text*>(found)) return text->getString();
        return "<none>";
    }
    // The name must belong to a loading bar on the open home screen, for the cast is used
    // unchecked.
    float bar(const std::string& name) const { return dynamic_cast<engine::ui::LoadingBar*>(widget(name))->getPercent(); }
    static void post(const char* key) { NotificationCenterExtra::getInstance()->postNotification(nullptr, key); }
    // Pumps the link until the game server holds `count` packets; bounded by rounds.
    static bool pumpUntilPackets(FakeGameServer& server, std::size_t count) {
        // At least 500 * 10 ms = 5 seconds before giving up, so a packet that does not come fails
        // the test instead of hanging it.
        for (int round = 0; round < 500 && server.packets().size() < count; ++round) {
            // The link moves when it is updated, so waiting on the server alone would not get the
            // packets out. A whole interval is passed each time to make a pump due.
            ClientBase::Instance()->update(ClientBase::kPumpInterval);
            usleep(10000);
        }
        return server.packets().size() >= count;
    }
};

TEST_F(HomeTopBar, EachUpdateCodeRedrawsItsOwnCounter) {
    openHome();
    struct Case {
        uint8_t code;
        const char* label;
        const char* shown;
    };
    const Case cases[] = {
        {UPDATE_GOLD, "BitmapLabel_Num1", "123"},
        {UPDATE_SILVER, "BitmapLabel_Num2", "456"},
        {UPDATE_PHYSICAL, "BitmapLabel_jingli_zuo", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All three values are set in each round, but a single code is queued, so the label
        // checked has to be redrawn by its own code.
        data().gold = 123;
        data().silver = 456;
        data().physical = 7;
        player().setUpdateField(c.code);
        post(ObserverName::MAINUI);
        EXPECT_EQ(label(c.label), c.shown);
        // The codes are used up by the redraw, or the next notification would repeat them.
        EXPECT_TRUE(player().getUpdateField().empty());
    }
    EXPECT_EQ(label("BitmapLabel_jingli_you"), "/30");
}

TEST_F(HomeTopBar, ACodeRedrawsNothingElse) {
    openHome();
    const std::string silver = label("BitmapLabel_Num2");
    // Silver changes without its code being queued, so its label must keep the old text while gold
    // is redrawn.
    data().silver = 999;
    data().gold = 5;
    player().setUpdateField(UPDATE_GOLD);
    post(ObserverName::MAINUI);
    EXPECT_EQ(label("BitmapLabel_Num1"), "5");
    EXPECT_EQ(label("BitmapLabel_Num2"), silver);
}

TEST_F(HomeTopBar, TheStarBarCountsTowardsTheNextReward) {
    data().star = 45;
    data().starRank = 4;
    // Rank 4 leads to 60 stars, so 45 stars fill 45 / 60 = 75 percent. The gift table can stay
    // empty because the bar needs just the target.
    StarAwardModel::getInstance()->setData({}, {{4, 60}});
    openHome();
    EXPECT_EQ(label("BitmapLabel_xingxing_zuo"), "45");
    EXPECT_EQ(label("BitmapLabel_xingxing_you"), "/60");
    EXPECT_EQ(label("Label_xingxingjiangli_num"), "60");
    EXPECT_FLOAT_EQ(bar("ProgressBar_59"), 75.f);
    EXPECT_FALSE(widget("Image_xingxingjiangli")->isVisible());
}

TEST_F(HomeTopBar, AReachedRewardBlinksUntilItsScreenIsOpened) {
    data().star = 12;
    openHome();
    // Running actions are what makes the star and the button blink, so their number shows whether
    // the blinking goes on.
    EXPECT_GT(widget("Image_star2")->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(widget("Image_xingxingjiangli")->isVisible());
    EXPECT_GT(widget("Button_xingxingjiangli")->getNumberOfRunningActions(), 0);
    tapNode(widget("Button_xingxingjiangli"));
    EXPECT_EQ(nodesOfType("AwardGetLayer").size(), 1u);
    // Opening the dialog ends the blinking but claims nothing, so the reward still counts as
    // available.
    EXPECT_TRUE(MainLayer::hasStarAward);
    EXPECT_FALSE(widget("Image_star2")->isVisible());
    EXPECT_EQ(widget("Image_star2")->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(widget("Image_xingxingjiangli")->isVisible());
}

TEST_F(HomeTopBar, WithEveryRewardClaimedNothingBlinksAndNothingIsOffered) {
    // One rank past the last reward of the table.
    const unsigned pastLast = unsigned(StarAwardModel::getInstance()->getAllRanks().size()) + 1;
    data().star = 300;
    data().starRank = pastLast;
    openHome();
    EXPECT_FALSE(widget("Image_star2")->isVisible());
    EXPECT_FALSE(widget("Image_xingxingjiangli")->isVisible());
    EXPECT_EQ(label("BitmapLabel_xingxing_zuo"), "300");
    // Without a next target there is no number to show: the texts are empty and the bar is full,
    // with no division by a missing target.
    EXPECT_EQ(label("BitmapLabel_xingxing_you"), "");
    EXPECT_EQ(label("Label_xingxingjiangli_num"), "");
    EXPECT_FLOAT_EQ(bar("ProgressBar_59"), 100.f);
    // The button is still there, but the tap must open neither dialog and must leave the rank
    // alone.
    tapNode(widget("Button_xingxingjiangli"));
    EXPECT_EQ(nodesOfType("AwardGetLayer").size() + nodesOfType("AwardLayer").size(), 0u);
    EXPECT_EQ(data().starRank, pastLast);
}

TEST_F(HomeTopBar, FeatureButtonsAndTheirRequestsFollowProgress) {
    // With the default action, writing to a closed socket would end the process. Closing and
    // reopening the link in each round must therefore not raise the signal.
    std::signal(SIGPIPE, SIG_DFL);
    struct Case {
        int passed;
        bool task, signIn;
        std::vector<uint16_t> requests;
    };
    // Each step of progress keeps the earlier requests and adds to them, and the order counts as
    // well. Level 8 adds request 3103 without changing the two buttons.
    const Case cases[] = {
        {0, false, false, {2601}},
        {2, true, false, {2601, 2801}},
        {7, true, true, {2601, 2801, 3001}},
        {8, true, true, {2601, 2801, 3001, 3103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        FakeGameServer server;
        // The link is set up before the home screen opens, because opening is what sends the
        // requests.
        ClientBase::Instance()->init(FakeGameServer::host(), server.port());
        data().checkPoint = unsigned(c.passed);
        openHome();
        EXPECT_EQ(widget("Button_task")->isVisible(), c.task);
        EXPECT_EQ(widget("Button_signin")->isVisible(), c.signIn);
        EXPECT_FALSE(widget("Button_kitchen")->isVisible());
        ASSERT_TRUE(pumpUntilPackets(server, c.requests.size()));
        // This wait is meant to run out: one packet more within 100 ms would be a request that the
        // progress does not allow.
        EXPECT_FALSE(server.waitForPackets(c.requests.size() + 1, std::chrono::milliseconds(100)));
        std::vector<uint16_t> ids;
        for (const FakeGameServer::Packet& packet : server.packets()) ids.push_back(packet.msgId);
        EXPECT_EQ(ids, c.requests);
        home_->removeFromParent();
        step();
        // The link goes after the screen that uses it and before the server, which ends with the
        // loop body, so the next round connects afresh to a new port.
        ClientBase::Destroy();
    }
}

TEST_F(HomeTopBar, TheMailCountIsTheUnansweredMails) {
    AddFriendModel::getInstance()->mailList.resize(2);
    FreeSpiritModel::getInstance()->mailList.resize(3);
    HelpUnlockModel::getInstance()->mailList.resize(1);
    // Three lists hold 2 + 3 + 1 = 6 mails, and two of them are answered, which leaves 4.
    FreeSpiritModel::getInstance()->answeredList = {0, 1};
    openHome();
    EXPECT_EQ(MainLayer::getMailNum(), 4);
    EXPECT_TRUE(widget("Image_xinjian")->isVisible());
    EXPECT_EQ(label("Label_43"), "4");
}

TEST_F(HomeTopBar, AButtonWhoseScreenIsNotRegisteredOnlyPlaysItsSound) {
    openHome();
    tapNode(widget("Button_shop"));
    EXPECT_EQ(nodesOfType("StandInScreen").size(), 0u);
    // The name is the key the shop button looks up. The same tap that opened nothing before now
    // builds a screen from this factory.
    ScreenRegistry::getInstance()->add("ShopLayer", [] { return StandInScreen::create(); });
    tapNode(widget("Button_shop"));
    ASSERT_EQ(nodesOfType("StandInScreen").size(), 1u);
    EXPECT_EQ(nodesOfType("StandInScreen")[0]->getLocalZOrder(), 9217);
}

TEST_F(HomeTopBar, TheSignInBoardOpensByItselfOnceAndNotOverATutorialStep) {
    SigninModel::getInstance()->setAllowSignin(1);
    ScreenRegistry::getInstance()->add("SignInLayer", [] { return StandInScreen::create(); });
    data().checkPoint = 7;
    engine::Node* guide = engine::Node::create();
    // The tag marks a tutorial step as being on screen; while such a node is in the scene, the
    // board must hold back.
    scene()->addChild(guide, NewbieGuideMgr::kGuideLayerTag, NewbieGuideMgr::kGuideLayerTag);
    openHome();
    post(ObserverName::MAIN_ICON_TIP);
    EXPECT_EQ(nodesOfType("StandInScreen").size(), 0u);
    guide->removeFromParent();
    // The attempt held back by the tutorial did not count as an opening, so the same notification
    // now opens the board.
    post(ObserverName::MAIN_ICON_TIP);
    EXPECT_EQ(nodesOfType("StandInScreen").size(), 1u);
    EXPECT_TRUE(widget("Image_qiandao")->isVisible());
    EXPECT_TRUE(home_->hasOpenedSignIn());
    // With its actions stopped, the button itself gives no sign that the tip was handled, so the
    // memory of the first opening has to prevent a second board.
    widget("Button_signin")->stopAllActions();
    post(ObserverName::MAIN_ICON_TIP);
    EXPECT_EQ(nodesOfType("StandInScreen").size(), 1u);
}

}  // namespace
