/*
 * Tests the gift bag offer from the purchase to the grant. Buying sends a purchase to the
 * recording host, and nothing reaches the package until a success is reported back or the server's
 * confirmation is posted as a notification. With several offers open, the one whose purchase was
 * started last takes the success. The tests therefore control the order of opening, buying and
 * reporting, and then count the items in the package.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FeatureFixture.h"
#include "app/ScreenRegistry.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "features/FeatureWidgets.h"
#include "features/GiftBagLayer.h"

namespace {

using FeatureWidgets::textOf;
using Purchase = engine::RecordingHostBridge::Purchase;

class GiftBag : public FeatureFixture {
protected:
    GiftBagLayer* open(int id) {
        engine::Node* offer = ScreenRegistry::getInstance()->create("GiftBagLayer", id);
        scene()->addChild(offer, 10240);
        step();
        return dynamic_cast<GiftBagLayer*>(offer);
    }
    static int bag(unsigned item) { return UserDataModel::getInstance()->getPackage()->getItemNum(item); }
};

// Bag 5: two hammers and two energy drinks, nothing third, worth 60.
TEST_F(GiftBag, ABagWithoutAThirdItemShowsTwoAndGrantsTwo) {
    data().gold = 100;
    open(5);
    EXPECT_FALSE(widget("Image_57")->isVisible());
    // With the third picture hidden, the remaining two stand 180 apart, at 370 and 550.
    EXPECT_EQ(widget("Image_56")->getPosition(), engine::Vec2(550, 540));
    EXPECT_EQ(widget("Image_55")->getPosition(), engine::Vec2(370, 540));
    EXPECT_EQ(textOf(widget("Label_59")), "x2");
    EXPECT_EQ(textOf(widget("Label_61")), "x0");
    EXPECT_EQ(textOf(widget("Label_63")), "60");
    tapWidget("Button_Buy");
    // Exactly one purchase was sent, and its second value is the player id set in SetUp.
    ASSERT_EQ(host.purchases(), (std::vector<Purchase>{{401, 40017, 3}}));
    reportPurchaseSuccess();
    EXPECT_EQ(bag(501), 2);
    EXPECT_EQ(bag(2), 2);
    // The missing third item must not leave an entry in the package, not even one with a count of
    // zero.
    EXPECT_EQ(player().getPackage()->getAllItems().size(), 2u);
    // Paid with money: the gold stays.
    EXPECT_EQ(data().gold, 100u);
}

TEST_F(GiftBag, EachOwnSuccessAndEachServerConfirmationGrantsOnce) {
    open(10);
    tapWidget("Button_Buy");
    reportPurchaseSuccess();
    // The offer still listens after its first success, so one tap on Buy followed by two reports
    // grants the bag twice: 2 + 2 of item 505.
    reportPurchaseSuccess();
    EXPECT_EQ(bag(505), 4);
    // The server's confirmation is a third grant, which brings item 505 to 6 and item 3, one per
    // bag, to 3.
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::GIFTBAGBUY);
    EXPECT_EQ(bag(505), 6);
    EXPECT_EQ(bag(3), 3);
}

TEST_F(GiftBag, ASuccessOfAnotherPurchaseGrantsNothing) {
    open(10);
    // No purchase has been started from this offer yet, so the success is not its own.
    reportPurchaseSuccess();
    EXPECT_TRUE(player().getPackage()->getAllItems().empty());
    tapWidget("Button_Buy");
    // A second offer started later takes the next success.
    GiftBagLayer* later = open(20);
    // Called directly because both open offers have a Button_Buy, and a lookup by name could not
    // tell them apart.
    later->onBuy(nullptr);
    reportPurchaseSuccess();
    EXPECT_EQ(bag(505), 0);
    EXPECT_EQ(bag(506), 2);
}

TEST_F(GiftBag, LaterClosesWithoutAGrant) {
    int hidden = 0;
    struct Counter : engine::Ref {
        int* seen;
        void count(engine::Ref*) { ++*seen; }
    } counter;
    counter.seen = &hidden;
    NotificationCenterExtra::getInstance()->registeObserver(&counter, ENGINE_CALLFUNCO_SELECTOR(Counter::count),
                                                            ObserverName::HideGiftBagBuy, nullptr);
    open(5);
    tapWidget("Button_Nexttime");
    EXPECT_TRUE(nodesOfType("GiftBagLayer").empty());
    EXPECT_TRUE(player().getPackage()->getAllItems().empty());
    // Closing by this button posts nothing; the notification comes from updateGiftBagBuy, called
    // below.
    EXPECT_EQ(hidden, 0);
    open(5)->updateGiftBagBuy(nullptr);
    EXPECT_EQ(hidden, 1);
    // The counter lives on the stack, so its registration has to end before the test returns.
    NotificationCenterExtra::getInstance()->removeObserver(&counter, ObserverName::HideGiftBagBuy);
}

}  // namespace
