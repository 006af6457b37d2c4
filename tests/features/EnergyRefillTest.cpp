/*
 * Tests the popup that refills energy: its countdown, its gold refill and its bottles. A test
 * writes the energy, its time stamp and, where needed, gold or bottles into the player's data
 * before opening the popup, because what the popup first shows follows from those values. Taps
 * then go through the popup's widgets, and the outcome is read back from the player data, the
 * package, the labels or the messages the fake server received.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeatureFixture.h"
#include "app/ScreenRegistry.h"
#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Text.h"
#include "features/BuyItemLayer.h"
#include "features/FeatureWidgets.h"
#include "features/SupplementEnergyLayer.h"

namespace {

using FeatureWidgets::textOf;

class EnergyRefill : public FeatureFixture {
protected:
    // Waits half a second, which is less than the popup's one-second tick, so a test can still see
    // the state before the first tick.
    SupplementEnergyLayer* open() {
        engine::Node* popup = ScreenRegistry::getInstance()->create("SupplementEnergyLayer");
        scene()->addChild(popup, 20480);
        stepSeconds(0.5);
        return dynamic_cast<SupplementEnergyLayer*>(popup);
    }
    static unsigned now() { return unsigned(ToolFunc::getCurrentTime()); }
    static std::string text(int id) { return ChineseTextModel::getInstance()->getDataWithCheckPointNum(id); }
    // The count written into a bottle's badge.
    std::string bottleCount(const char* image) const {
        // The first text child is taken as the count. The fallback string makes a badge without
        // text fail the comparison with a readable value.
        for (engine::Node* node : widget(image)->getChildren()) {
            if (auto* label = dynamic_cast<engine::ui::Text*>(node)) return label->getString();
        }
        return "<none>";
    }
    static int bag(unsigned item) { return UserDataModel::getInstance()->getPackage()->getItemNum(item); }
};

TEST_F(EnergyRefill, TheTimeUntilFullIsShownInHoursMinutesAndSeconds) {
    struct Case {
        unsigned energy;
        unsigned stampAgo;
        const char* time;
    };
    // A point takes 600 seconds from the stamp and 30 points are full. One missing point with 560
    // seconds gone leaves 40 seconds, 30 missing points take five hours and 5 take 50 minutes.
    const Case cases[] = {{29, 560, "0:00:40"}, {0, 0, "5:00:00"}, {25, 0, "0:50:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        data().physical = c.energy;
        data().phyStartTime = int32_t(now() - c.stampAgo);
        SupplementEnergyLayer* popup = open();
        EXPECT_EQ(textOf(widget("Label_timing")), ChineseTextModel::getInstance()->getVaData(6, std::string(c.time), 30));
        // Three gold per missing point gives 3, 90 and 15 for the three cases.
        EXPECT_EQ(textOf(widget("BitmapLabel_money_need")), std::to_string((30 - c.energy) * 3));
        EXPECT_TRUE(widget("Button_supplement")->isVisible());
        EXPECT_FALSE(widget("Button_continue")->isVisible());
        // The popup has to go before the next case opens another one with the same widget names.
        popup->removeFromParent();
        step();
    }
}

TEST_F(EnergyRefill, AClockSetBackBeforeTheStampCountsFromNow) {
    data().physical = 29;
    // A stamp two hours ahead would give a negative elapsed time. The popup moves it to the
    // current time, so the one missing point takes its full ten minutes.
    data().phyStartTime = int32_t(now() + 7200);
    open();
    EXPECT_EQ(textOf(widget("Label_timing")), ChineseTextModel::getInstance()->getVaData(6, std::string("0:10:00"), 30));
    EXPECT_EQ(unsigned(data().phyStartTime), now());
}

TEST_F(EnergyRefill, AStampSoOldThatEnergyIsFullFillsItAndTheNextTickShowsFull) {
    data().physical = 10;
    // The 20 missing points need 12000 seconds, so 100000 are more than enough.
    data().phyStartTime = int32_t(now() - 100000);
    open();
    EXPECT_EQ(data().physical, 30u);
    // Opening has filled the energy already, but the buttons and labels change with the tick,
    // which has not run yet.
    EXPECT_TRUE(widget("Button_supplement")->isVisible());
    stepSeconds(1.1);
    EXPECT_EQ(textOf(widget("Label_timing")), text(35));
    EXPECT_FALSE(widget("Button_supplement")->isVisible());
    EXPECT_TRUE(widget("Button_continue")->isVisible());
    EXPECT_EQ(textOf(widget("BitmapLabel_money_need")), "0");
    EXPECT_EQ(textOf(widget("Label_energy_show")), "30/30");
}

TEST_F(EnergyRefill, GoldRefillsToFullAtThreeGoldAPoint) {
    connect();
    data().physical = 25;
    data().phyStartTime = int32_t(now());
    // Five missing points cost 15, so 14 is one short: the recharge prompt opens and neither
    // energy nor gold changes.
    data().gold = 14;
    open();
    tapWidget("Button_supplement");
    BuyItemLayer* prompt = only<BuyItemLayer>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_NE(prompt->getRechargePanel(), nullptr);
    EXPECT_EQ(data().physical, 25u);
    EXPECT_EQ(data().gold, 14u);
    // Taken away so that the check for prompts at the end can only find one opened by the second
    // tap.
    prompt->removeFromParent();
    step();

    data().gold = 15;
    tapWidget("Button_supplement");
    EXPECT_EQ(data().physical, 30u);
    EXPECT_EQ(data().gold, 0u);
    EXPECT_EQ(syncReasons(1), (std::vector<uint32_t>{COIN_ENERGY_REFILL}));
    EXPECT_TRUE(nodesOfType("BuyItemLayer").empty());
}

TEST_F(EnergyRefill, ABottleAddsItsEffectUpToFullAndAFullBarKeepsIt) {
    // Two points below full, so the first bottle fills the bar and the second kind meets a full
    // one.
    data().physical = 28;
    data().phyStartTime = int32_t(now());
    player().getPackage()->addItem(1, 1);
    player().getPackage()->addItem(2, 2);
    open();
    EXPECT_TRUE(widget("Image_one")->isVisible());
    EXPECT_EQ(bottleCount("Image_two"), "2");
    EXPECT_FALSE(widget("Image_three")->isVisible());
    tapWidget("Button_one");
    EXPECT_EQ(data().physical, 30u);
    EXPECT_EQ(bag(1), 0);
    EXPECT_FALSE(widget("Image_one")->isVisible());

    tapWidget("Button_two");
    // A full bar answers with a message and the bottles stay in the package.
    EXPECT_EQ(toastText(), text(35));
    EXPECT_EQ(bag(2), 2);
    // No bottle: nothing at all.
    tapWidget("Button_three");
    EXPECT_EQ(data().physical, 30u);
}

TEST_F(EnergyRefill, BottlesBoughtInTheBuyDialogShowAtOnce) {
    data().physical = 20;
    data().phyStartTime = int32_t(now());
    data().gold = 100;
    open();
    EXPECT_FALSE(widget("Image_two")->isVisible());
    // Button_buy belongs to the popup and Button_Buy to the dialog it opens; the names differ only
    // in case.
    tapWidget("Button_buy");
    BuyItemLayer* dialog = only<BuyItemLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getShopId(), 1008);
    tapWidget("Button_Buy");
    EXPECT_TRUE(widget("Image_two")->isVisible());
    EXPECT_EQ(bottleCount("Image_two"), "1");
}

TEST_F(EnergyRefill, FriendsHelpOpensNothingUntilTheirScreenIsRegistered) {
    open();
    tapWidget("Button_help");
    // The one child is the energy popup itself.
    EXPECT_EQ(scene()->getChildren().size(), 1u);
}

}  // namespace
