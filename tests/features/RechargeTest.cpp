/*
 * Plays purchases of gold packs against a recording host: a tap on a pack's button starts one,
 * reportPurchaseSuccess plays the host's answer, and the tests then read the player's gold, the
 * coin sprites on the screen and the reasons of the sync messages. A success names no pack, so
 * what it pays depends on the purchase started last, even when that came from another screen or
 * its own screen has closed. Tests that look at sync messages call connect before they open the
 * screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FeatureFixture.h"
#include "app/ScreenRegistry.h"
#include "data/ShopModels.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Introspection.h"
#include "engine/render/Sprite.h"
#include "features/DepositLayer.h"
#include "features/FeatureWidgets.h"
#include "features/GiftBagLayer.h"

namespace {

using FeatureWidgets::textOf;
using Purchase = engine::RecordingHostBridge::Purchase;

class Recharge : public FeatureFixture {
protected:
    // The half second of steps lets the screen finish opening before a test taps it. The cast
    // gives null if the registry builds another type.
    DepositLayer* open() {
        engine::Node* screen = ScreenRegistry::getInstance()->create("DepositLayer");
        scene()->addChild(screen, 9728);
        stepSeconds(0.5);
        return dynamic_cast<DepositLayer*>(screen);
    }
    // The flying coins are sprites of the screen, one per coin.
    static std::vector<engine::Sprite*> coinsOn(engine::Node* screen) {
        std::vector<engine::Sprite*> coins;
        for (engine::Node* node : screen->getChildren()) {
            if (auto* coin = dynamic_cast<engine::Sprite*>(node)) coins.push_back(coin);
        }
        return coins;
    }
};

// Packs are numbered from 1 in the table and in the widget names alike, so one counter serves
// both.
TEST_F(Recharge, ShowsTheFourPacksOfTheTable) {
    open();
    RechargeModel* packs = RechargeModel::getInstance();
    for (int n = 1; n <= DepositLayer::kPacks; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(textOf(widget("AtlasLabel_num" + std::to_string(n))), std::to_string(packs->getCoin(n)));
        EXPECT_EQ(textOf(widget("BitmapLabel_" + std::to_string(n))), std::to_string(packs->getMoney(n)));
    }
    EXPECT_EQ(textOf(widget("Label_zhekou2")), "1.1");
    // Pack 1 has a DISCOUNT_NUM of 0.
    EXPECT_FALSE(widget("Image_zhekou1")->isVisible());
    EXPECT_TRUE(widget("Image_zhekou2")->isVisible());
    EXPECT_FALSE(widget("Image_bg4")->isVisible());
}

TEST_F(Recharge, ASuccessAfterPackTwoCreditsItsGoldWithTheRechargeReason) {
    connect();
    DepositLayer* screen = open();
    tapWidget("Button_buy2");
    // Starting the purchase pays nothing: gold is still 0 after this and becomes 330 with the
    // success.
    ASSERT_EQ(host.purchases(), (std::vector<Purchase>{{302, 40017, 30}}));
    EXPECT_EQ(data().gold, 0u);
    reportPurchaseSuccess();
    EXPECT_EQ(data().gold, 330u);
    const std::vector<engine::Sprite*> coins = coinsOn(screen);
    EXPECT_EQ(coins.size(), 6u);
    // The pile starts on the pack's button.
    const engine::Vec2 button = engine::introspect::worldPosition(widget("Button_buy2"));
    for (engine::Sprite* coin : coins) EXPECT_LT(coin->getPosition().distance(button), 80.f);
    EXPECT_EQ(syncReasons(1), (std::vector<uint32_t>{COIN_RECHARGE}));
}

// The second tap replaces the first as the purchase to pay, so pack 3's 680 arrives without pack
// 1's gold. The first success leaves that record in place, which is why the second one brings 680
// + 680 = 1360.
TEST_F(Recharge, TheLastTappedPackIsCreditedOncePerSuccess) {
    open();
    tapWidget("Button_buy1");
    tapWidget("Button_buy3");
    reportPurchaseSuccess();
    EXPECT_EQ(data().gold, 680u);
    // The host reports one success per purchase: a late second one credits again.
    reportPurchaseSuccess();
    EXPECT_EQ(data().gold, 1360u);
}

// The record of the started purchase must outlive the screen, so the test first makes sure that no
// DepositLayer is left.
TEST_F(Recharge, APaidPackIsCreditedAfterItsScreenClosed) {
    open();
    tapWidget("Button_buy4");
    tapWidget("Button_close");
    stepSeconds(0.5);
    EXPECT_TRUE(nodesOfType("DepositLayer").empty());
    reportPurchaseSuccess();
    EXPECT_EQ(data().gold, 1280u);
}

TEST_F(Recharge, ASuccessWithNothingStartedCreditsNothing) {
    connect();
    DepositLayer* screen = open();
    reportPurchaseSuccess();
    EXPECT_EQ(data().gold, 0u);
    EXPECT_TRUE(coinsOn(screen).empty());
    // An empty update field shows that no player value was marked as changed, besides the gold
    // staying at 0.
    EXPECT_TRUE(player().getUpdateField().empty());
    EXPECT_TRUE(syncReasons(0).empty());
}

// The gift bag's purchase takes the place of pack 2's, so the success gives two of item 501 and
// none of the 330 gold, although the recharge screen is still open below.
TEST_F(Recharge, AGiftBagPurchaseStartedLastIsNoPack) {
    connect();
    DepositLayer* screen = open();
    tapWidget("Button_buy2");
    // The sign-in board opens the offer above the recharge screen.
    scene()->addChild(GiftBagLayer::create(5), 10240);
    step();
    tapWidget("Button_Buy");
    reportPurchaseSuccess();
    EXPECT_EQ(data().gold, 0u);
    EXPECT_TRUE(coinsOn(screen).empty());
    EXPECT_EQ(player().getPackage()->getItemNum(501), 2);
    EXPECT_TRUE(syncReasons(0).empty());
}

}  // namespace
