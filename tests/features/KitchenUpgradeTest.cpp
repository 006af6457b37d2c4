/*
 * Tests upgrading the kitchen, from the tip that shows the conditions to the charge. Pressing a
 * pay button records the way of paying in the kitchen, 0 for silver and 1 for gold, and sends the
 * request; the money is taken when the server accepts. After that the way returns to -1. Each test
 * sets checkpoint, silver or gold before opening the tip where they matter, since the tip chooses
 * its buttons from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitchenFixture.h"
#include "app/ScreenRegistry.h"
#include "base/ObserverName.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Scene.h"
#include "features/FeatureWidgets.h"
#include "features/ShopLayer.h"
#include "net/records/Records.h"

namespace {

// The social area's invitation screen, registered by the test under its name.
class InviteFriendsStandIn : public engine::Layer {
public:
    // Supplies the create() that the registered factory calls; nodesOfType finds the screen by the
    // type name below.
    ENGINE_CREATE_FUNC(InviteFriendsStandIn)
    const char* typeName() const override { return "InviteFriendsStandIn"; }
};

// With this much time left no slot reaches zero during a test, so the slots send no list request
// of their own.
const KitchenFixture::Food kQuiet{0, 0, 0, 1700};
const std::vector<KitchenFixture::Food> kFoods{kQuiet, kQuiet, kQuiet, kQuiet};
// The colour of a condition that is met.
const engine::Color3B kGreen(38, 212, 3);

class KitchenUpgrade : public KitchenFixture {
protected:
    void openTip(uint32_t level) {
        open(level, 0, kFoods);
        tapWidget("Button_upgrade");
        // Makes sure the tip is open before a test looks up its other widgets.
        ASSERT_NE(widget("Button_slivser"), nullptr);
    }
    bool usable(const char* name) const { return widget(name)->isVisible() && widget(name)->isEnabled(); }
    // A refused upgrade posts nothing; the list reply behind it shows it was handled.
    void refuse() {
        ASSERT_TRUE(server->send(FakeGameServer::frame(GMPKG_STEAMCAGE_UPGRADE_ACK, result(1).bytes())));
        // The list repeats the kitchen's current level, so it changes nothing by itself.
        answerList(kitchen()->getKitchenLv(), 0, kFoods);
    }
};

TEST_F(KitchenUpgrade, SilverOfExactlyThePriceWithTheLevelReachedPaysInSilver) {
    data().checkPoint = 5;
    // The price at level 1 is 2000, so this checks that an exact amount is enough; afterwards 0 is
    // left.
    data().silver = 2000;
    openTip(1);
    EXPECT_EQ(widget("Label_con1")->getColor(), kGreen);
    EXPECT_FALSE(widget("Button_buy")->isVisible());
    EXPECT_TRUE(usable("Button_slivser"));
    // Gold is off because silver can pay. Too little gold would not disable the button: it still
    // responds with 19 in a later test.
    EXPECT_FALSE(widget("Button_coin")->isEnabled());
    EXPECT_TRUE(widget("Panel_mission")->isVisible());
    EXPECT_FALSE(widget("Panel_friend")->isVisible());
    tapWidget("Button_slivser");
    EXPECT_EQ(received(GMPKG_STEAMCAGE_UPGRADE_REQ), 1u);
    EXPECT_EQ(kitchen()->getLvUpWay(), 0);
    answer(GMPKG_STEAMCAGE_UPGRADE_ACK, result(0), ObserverName::KitchenLVUp);
    EXPECT_EQ(data().silver, 0u);
    EXPECT_EQ(kitchen()->getLvUpWay(), -1);
}

TEST_F(KitchenUpgrade, BelowTheLevelNeededSilverStaysOffAndGoldPaysTheOldLevelsPrice) {
    // One below the 5 that is needed, and no amount of silver makes up for it.
    data().checkPoint = 4;
    data().silver = 99999;
    data().gold = 25;
    openTip(1);
    EXPECT_FALSE(widget("Button_slivser")->isEnabled());
    tapWidget("Button_coin");
    EXPECT_EQ(kitchen()->getLvUpWay(), 1);
    answer(GMPKG_STEAMCAGE_UPGRADE_ACK, result(0), ObserverName::KitchenLVUp);
    // Level 1 costs 20 gold and level 2 costs 40. The charge comes with the reply that raises the
    // level, so it has to use the price from before the rise: 25 - 20 = 5.
    EXPECT_EQ(data().gold, 5u);
    EXPECT_EQ(data().silver, 99999u);
    EXPECT_EQ(syncReasons(1), (std::vector<uint32_t>{uint32_t(KitchenLayer::kUpgradeReason)}));
}

TEST_F(KitchenUpgrade, AboveLevelOneTheInvitedFriendsCountAndTheHigherPriceIsCharged) {
    data().gold = 100;
    openTip(2);
    EXPECT_TRUE(widget("Panel_friend")->isVisible());
    EXPECT_FALSE(widget("Panel_mission")->isVisible());
    // No friend has been invited yet, and this level asks for 12.
    EXPECT_EQ(FeatureWidgets::textOf(widget("Label_friend_need")), "0/12");
    EXPECT_TRUE(widget("Button_invite")->isVisible());
    tapWidget("Button_coin");
    answer(GMPKG_STEAMCAGE_UPGRADE_ACK, result(0), ObserverName::KitchenLVUp);
    // The price at level 2 is 40, twice that of level 1.
    EXPECT_EQ(data().gold, 60u);
}

TEST_F(KitchenUpgrade, TheLastLevelHidesBothWaysToPay) {
    openTip(5);
    EXPECT_FALSE(widget("Button_slivser")->isVisible());
    EXPECT_FALSE(widget("Button_coin")->isVisible());
}

TEST_F(KitchenUpgrade, ShortGoldOpensTheRechargePromptAndSendsNothing) {
    data().checkPoint = 0;
    // One short of the 20 needed. Since no upgrade starts, the way of paying stays at -1.
    data().gold = 19;
    openTip(1);
    tapWidget("Button_coin");
    EXPECT_EQ(nodesOfType("BuyItemLayer").size(), 1u);
    EXPECT_EQ(received(GMPKG_STEAMCAGE_UPGRADE_REQ), 0u);
    EXPECT_EQ(kitchen()->getLvUpWay(), -1);
}

TEST_F(KitchenUpgrade, ARefusedUpgradeChargesNothing) {
    data().checkPoint = 5;
    data().silver = 2000;
    openTip(1);
    tapWidget("Button_slivser");
    refuse();
    EXPECT_EQ(data().silver, 2000u);
    // A refusal leaves the recorded way as it was; a successful upgrade is what resets it.
    EXPECT_EQ(kitchen()->getLvUpWay(), 0);
}

TEST_F(KitchenUpgrade, SilverSpentWhileWaitingIsNotTakenBelowZero) {
    data().checkPoint = 5;
    data().silver = 2000;
    openTip(1);
    tapWidget("Button_slivser");
    // The silver goes down between request and reply. 2000 cannot be taken from 10, so the upgrade
    // goes through and the 10 stay.
    data().silver = 10;
    answer(GMPKG_STEAMCAGE_UPGRADE_ACK, result(0), ObserverName::KitchenLVUp);
    EXPECT_EQ(data().silver, 10u);
}

TEST_F(KitchenUpgrade, TheTipLeadsToTheShopsItemPageAndToTheInvitations) {
    // The tip opens the invitation screen by this name, so the test registers its own under it.
    ScreenRegistry::getInstance()->add("InviteFriendsLayer", [] { return InviteFriendsStandIn::create(); });
    // Without enough silver the tip offers Button_buy, which is hidden when the price can be paid.
    data().silver = 0;
    openTip(2);
    tapWidget("Button_invite");
    ASSERT_EQ(nodesOfType("InviteFriendsStandIn").size(), 1u);
    // Both screens open as children of the kitchen and not of the scene.
    EXPECT_EQ(nodesOfType("InviteFriendsStandIn")[0]->getParent(), kitchen());
    tapWidget("Button_buy");
    ASSERT_EQ(nodesOfType("ShopLayer").size(), 1u);
    EXPECT_EQ(nodesOfType("ShopLayer")[0]->getParent(), kitchen());
}

}  // namespace
