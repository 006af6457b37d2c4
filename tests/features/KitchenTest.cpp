/*
 * Tests the kitchen's four food slots against a server that the test itself plays. Opening the
 * kitchen requests the food list, the test's reply fills the slots, and from then on time and taps
 * drive the countdown, the slot popup and further requests. Most effects wait for the matching
 * reply, so a test usually taps, checks the request, answers it and then checks the package, the
 * money or the slots. A mask covers the screen between request and reply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitchenFixture.h"
#include "app/MaskLayer.h"
#include "app/ScreenRegistry.h"
#include "base/ObserverName.h"
#include "data/ChineseTextModel.h"
#include "data/KitchenModels.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/LoadingBar.h"
#include "features/FeatureWidgets.h"
#include "net/records/Records.h"

namespace {

using FeatureWidgets::child;
using FeatureWidgets::textOf;

// Slots that neither count into the test nor reach zero: empty, with a long time left.
const KitchenFixture::Food kQuiet{0, 0, 0, 1700};

class KitchenTest : public KitchenFixture {
protected:
    // A list needs four foods to be taken over, so the three other slots are filled with quiet
    // ones.
    static std::vector<Food> withFirst(const Food& first) { return {first, kQuiet, kQuiet, kQuiet}; }
    float bar(int n) const {
        return dynamic_cast<engine::ui::LoadingBar*>(child(slotPanel(n), "ProgressBar"))->getPercent();
    }
    engine::ui::Widget* slotPanel(int n) const {
        // Each slot's panel is the one whose position is the slot's.
        for (engine::Node* node : slot(n)->getButton()->getParent()->getChildren()) {
            auto* panel = dynamic_cast<engine::ui::Widget*>(node);
            // The slots' panels share one name, so the position is what tells them apart.
            if (panel && panel->getName() == "Panel_food" && panel->getPosition() == slot(n)->getButton()->getPosition()) {
                return panel;
            }
        }
        return nullptr;
    }
    bool flashing(int n) const { return slot(n)->getButton()->getChildByName("flash") != nullptr; }
    std::size_t coinsFlying() const {
        std::size_t coins = 0;
        // Coins are recognised by their drawing order alone, 20 to 22; each match adds one to the
        // sum.
        for (engine::Node* node : kitchen()->getChildren()) coins += node->getLocalZOrder() >= 20 && node->getLocalZOrder() <= 22;
        return coins;
    }
};

TEST_F(KitchenTest, EveryPickOfTheLevelHasAStarAndTheUsedOnesAreDimmed) {
    open(1, 1, withFirst(kQuiet));
    ASSERT_EQ(KitchenModel::getInstance()->getCollectNum(1), 3);
    ASSERT_EQ(kitchen()->getStarButtons().size(), 3u);
    EXPECT_TRUE(kitchen()->getStarButtons()[0]->isBright());
    EXPECT_TRUE(kitchen()->getStarButtons()[1]->isBright());
    // Stars dim from the end: with one of three picks used, the star at index 2 is dark, and with
    // two used the one at index 1 as well.
    EXPECT_FALSE(kitchen()->getStarButtons()[2]->isBright());
    answerList(1, 2, withFirst(kQuiet));
    // The second list must leave three stars again, not add three more.
    ASSERT_EQ(kitchen()->getStarButtons().size(), 3u);
    EXPECT_FALSE(kitchen()->getStarButtons()[1]->isBright());
    EXPECT_EQ(textOf(widget("Label_Other")), "+0%");
}

TEST_F(KitchenTest, AListOfFewerThanFourFoodsLeavesTheSlots) {
    open(1, 0, {{2, 1, 1, 900}, kQuiet, kQuiet, kQuiet});
    // Slot 0 would become type 3 at level 2 if this list of three were used.
    answerList(1, 0, {{3, 2, 0, 100}, kQuiet, kQuiet});
    EXPECT_EQ(slot(0)->getType(), 2);
    EXPECT_EQ(slot(0)->getLv(), 1);
}

TEST_F(KitchenTest, TheCountdownRunsEverySecondAndTheBarShowsTheCycleGoneBy) {
    open(1, 0, withFirst({2, 1, 0, 1500}));
    // The refresh counts one second at once.
    EXPECT_EQ(slot(0)->timeText(), "24:59");
    // With a cycle of 1800 seconds, 1499 left means 301 gone, which is 16.7 percent, shown as 16
    // without rounding up.
    EXPECT_EQ(bar(0), 16);
    stepSeconds(1.0);
    EXPECT_EQ(slot(0)->timeText(), "24:58");
}

TEST_F(KitchenTest, MoreThanACycleLeftShowsAnEmptyBar) {
    open(1, 0, withFirst({2, 1, 0, 2000}));
    EXPECT_EQ(bar(0), 0);
    // The arguments are minutes and seconds. 33:20 is 2000 seconds, longer than the cycle, and the
    // negative share is held at 0.
    EXPECT_EQ(FoodNode::progressPercent(33, 20), 0);
}

TEST_F(KitchenTest, ASlotReachingZeroAsksForTheListOneSecondLater) {
    open(1, 0, withFirst({2, 1, 0, 1}));
    // The single second is used up by the refresh itself, so the slot stands at zero while the
    // opening request is still the only one.
    EXPECT_EQ(slot(0)->timeText(), "0:00");
    const std::size_t lists = received(GMPKG_FOOD_LIST_REQ);
    EXPECT_EQ(lists, 1u);
    stepSeconds(1.0);
    EXPECT_EQ(received(GMPKG_FOOD_LIST_REQ), lists + 1);
    EXPECT_TRUE(flashing(0));
    EXPECT_NE(MaskLayer::current(), nullptr);
    answerList(1, 0, withFirst({2, 1, 0, 900}));
    // The flash runs for its own time whatever the list says: the new list has arrived, yet it
    // lasts until kFlashSeconds have passed.
    stepSeconds(FoodNode::kFlashSeconds - 0.1);
    EXPECT_TRUE(flashing(0));
    stepSeconds(0.2);
    EXPECT_FALSE(flashing(0));
}

TEST_F(KitchenTest, TwoSlotsAtZeroAskOncePerSecond) {
    open(1, 0, {{2, 1, 0, 0}, {2, 1, 0, 0}, kQuiet, kQuiet});
    const std::size_t lists = received(GMPKG_FOOD_LIST_REQ);
    EXPECT_TRUE(flashing(0));
    // Only the first of the two slots flashes, since one request serves both.
    EXPECT_FALSE(flashing(1));
    stepSeconds(1.0);
    EXPECT_EQ(received(GMPKG_FOOD_LIST_REQ), lists + 1);
    // The request of the previous second is still unanswered, and the slots at zero ask again.
    stepSeconds(1.0);
    EXPECT_EQ(received(GMPKG_FOOD_LIST_REQ), lists + 2);
}

TEST_F(KitchenTest, ASpeedUpCostsOneTimerPerTenMinutesStarted) {
    // Each block of ten minutes that has been started costs one timer, so 10 minutes cost one and
    // 11 cost two.
    const std::pair<int, int> prices[] = {{10, 1}, {11, 2}, {20, 2}, {21, 3}};
    for (const auto& [minutes, price] : prices) EXPECT_EQ(FoodNode::speedUpPrice(minutes), price) << minutes;
    // After the refresh 11:29 is left, which touches two blocks of ten minutes.
    open(1, 0, withFirst({2, 1, 0, 11 * 60 + 30}));
    openPopup(0);
    EXPECT_EQ(textOf(widget("BitmapLabel_num")), "x2");
    EXPECT_EQ(textOf(widget("Label_8")), ChineseTextModel::getInstance()->getVaData(28, slot(0)->timeText(), 1));
}

TEST_F(KitchenTest, TooFewTimersOpenTheBuyDialogForTimersInsteadOfARequest) {
    open(1, 0, withFirst({2, 1, 0, 600}));
    // Item 507 is the timer. One is needed for the 9:59 left and the player has none.
    player().getPackage()->addItem(507, 0);
    openPopup(0);
    tapWidget("Button_time");
    EXPECT_EQ(kitchen()->getPopup(), nullptr);
    EXPECT_EQ(nodesOfType("BuyItemLayer").size(), 1u);
    EXPECT_EQ(received(GMPKG_FOOD_ACC_REQ), 0u);
}

TEST_F(KitchenTest, ASpeedUpTakesItsTimersAndTenMinutes) {
    open(1, 0, withFirst({2, 1, 0, 25 * 60}));
    player().getPackage()->addItem(507, 5);
    openPopup(0);
    tapWidget("Button_time");
    EXPECT_EQ(received(GMPKG_FOOD_ACC_REQ), 1u);
    EXPECT_TRUE(flashing(0));
    answer(GMPKG_FOOD_ACC_ACK, result(0), ObserverName::KitchenUseSubTime);
    // 24:59 left costs three timers, and 5 - 3 leaves 2.
    EXPECT_EQ(player().getPackage()->getItemNum(507), 2);
    // The shortened time comes with the list the reply asks for.
    EXPECT_EQ(received(GMPKG_FOOD_LIST_REQ), 2u);
}

TEST_F(KitchenTest, AGoldFoodFliesThreeCoinsPerLevelAndAddsItsEffectForTheKitchen) {
    open(1, 0, withFirst({3, 2, 0, 900}));
    data().gold = 10;
    openPopup(0);
    tapWidget("Button_pick");
    EXPECT_EQ(received(GMPKG_FOOD_EATE_REQ), 1u);
    answer(GMPKG_FOOD_EATE_ACK, result(0), ObserverName::KitchenEatFood);
    // Three coins for each of the food's two levels.
    EXPECT_EQ(coinsFlying(), 6u);
    // The food's plain effect is added, because a kitchen at level 1 has an extra share of 0
    // percent.
    EXPECT_EQ(data().gold, 10u + unsigned(FoodModel::getInstance()->getEffectNum(3, 2)));
    EXPECT_EQ(kitchen()->getPopup(), nullptr);
    const std::vector<uint32_t> reasons = syncReasons(1);
    EXPECT_EQ(reasons, (std::vector<uint32_t>{uint32_t(KitchenLayer::kGoldFoodReason)}));
}

TEST_F(KitchenTest, ASilverFoodPaysTheKitchensExtraShare) {
    open(5, 0, withFirst({2, 1, 0, 900}));
    // Stops here if the food table changes, since the 150 below is this 100 plus the 50 percent of
    // a kitchen at level 5.
    ASSERT_EQ(FoodModel::getInstance()->getEffectNum(2, 1), 100);
    data().silver = 0;
    openPopup(0);
    tapWidget("Button_pick");
    answer(GMPKG_FOOD_EATE_ACK, result(0), ObserverName::KitchenEatFood);
    EXPECT_EQ(data().silver, 150u);
}

TEST_F(KitchenTest, AnEnergyPickAtFullEnergyAsksFirst) {
    open(1, 0, withFirst({1, 1, 0, 900}));
    // 30 is full energy, so the pick would be wasted and the kitchen asks before it sends
    // anything.
    data().physical = 30;
    openPopup(0);
    tapWidget("Button_pick");

    EXPECT_EQ(received(GMPKG_FOOD_EATE_REQ), 0u);
    ASSERT_NE(widget("Button_now"), nullptr);
    tapWidget("Button_now");
    EXPECT_EQ(received(GMPKG_FOOD_EATE_REQ), 1u);
    EXPECT_EQ(widget("Button_now"), nullptr);
}

TEST_F(KitchenTest, NoPickButtonWhileNoPickIsLeft) {
    const uint32_t used[] = {3, 4};  // 0 left, and -1 when the server counts more than the level allows
    for (uint32_t count : used) {
        SCOPED_TRACE(count);
        open(1, count, withFirst({2, 1, 0, 900}));
        openPopup(0);
        EXPECT_FALSE(widget("Button_pick")->isVisible());
        // The next round opens another kitchen with the same widget names, so this one and any
        // mask have to go first.
        kitchen()->removeFromParent();
        MaskLayer::detach();
        step();
    }
}

TEST_F(KitchenTest, ATapOutsideThePopupClosesItAndOneOnItsButtonsDoesNot) {
    open(1, 0, withFirst({2, 1, 0, 900}));
    openPopup(0);
    tapWidget("Button_refresh");
    // The request is out, but the popup closes on the reply, not on the tap.
    EXPECT_NE(kitchen()->getPopup(), nullptr);
    // The player gives up waiting for the reply.
    MaskLayer::detach();
    tap({40, 1000});
    step();
    EXPECT_EQ(kitchen()->getPopup(), nullptr);
}

TEST_F(KitchenTest, AFoodAtItsLastChangeShowsNoPanelAndStops) {
    open(1, 0, withFirst({2, 1, 5, 900}));
    // A change count of 5 is the last one. The slot is stopped, so even the second that a refresh
    // usually takes off is not counted and 900 seconds stay at 15:00.
    EXPECT_FALSE(slotPanel(0)->isVisible());
    EXPECT_TRUE(slot(0)->getStop());
    stepSeconds(1.0);
    EXPECT_EQ(slot(0)->timeText(), "15:00");
}

TEST_F(KitchenTest, EveryRequestAttachesTheMaskAndItsReplyDetachesIt) {
    create();
    EXPECT_NE(MaskLayer::current(), nullptr);
    // Opening also asks for the chest list, but the mask goes with the reply to the food list
    // alone.
    EXPECT_EQ(received(GMPKG_CHESTS_LIST_REQ), 1u);
    answerList(1, 0, withFirst({2, 1, 0, 900}));
    EXPECT_EQ(MaskLayer::current(), nullptr);
    tapNode(slot(0)->getButton());
    stepSeconds(0.2);
    tapWidget("Button_refresh");
    EXPECT_NE(MaskLayer::current(), nullptr);
    answer(GMPKG_FOOD_REMAKE_ACK, result(0), ObserverName::KitchenRefreshFood);
    // The refresh's reply asks for the list again at once.
    EXPECT_EQ(received(GMPKG_FOOD_LIST_REQ), 2u);
    answerList(1, 0, withFirst({2, 1, 0, 900}));
    EXPECT_EQ(MaskLayer::current(), nullptr);
}

TEST_F(KitchenTest, TheOpenPopupsTimeFollowsTheCountdownAndAStoppedSlotShowsThePicksLeft) {
    open(1, 1, {{2, 1, 0, 600}, {2, 1, 5, 900}, kQuiet, kQuiet});
    openPopup(0);
    stepSeconds(1.0);
    EXPECT_EQ(textOf(widget("Label_8")), ChineseTextModel::getInstance()->getVaData(28, slot(0)->timeText(), 1));
    // 600 seconds lose one to the refresh and one to the tick; the 1.2 seconds since then hold no
    // second tick.
    EXPECT_EQ(slot(0)->timeText(), "9:58");
    tap({40, 1000});
    step();
    openPopup(1);
    EXPECT_FALSE(widget("Button_time")->isVisible());
    // Level 1 allows three picks and one is used, so the text names two.
    EXPECT_EQ(textOf(widget("Label_8")), ChineseTextModel::getInstance()->getVaData(27, 2));
}

TEST_F(KitchenTest, ARefreshedSlotIsClearedUntilTheNextList) {
    open(1, 0, withFirst({2, 3, 2, 900}));
    openPopup(0);
    tapWidget("Button_refresh");
    // The food's level 3 and change count 2 must not survive the refresh; the list sent below
    // starts the slot again at change 0.
    EXPECT_EQ(received(GMPKG_FOOD_REMAKE_REQ), 1u);
    answer(GMPKG_FOOD_REMAKE_ACK, result(0), ObserverName::KitchenRefreshFood);
    EXPECT_EQ(kitchen()->getPopup(), nullptr);
    answerList(1, 0, withFirst({1, 1, 0, 1800}));
    EXPECT_EQ(slot(0)->getType(), 1);
    EXPECT_EQ(slot(0)->getChangeTime(), 0);
}

TEST_F(KitchenTest, TheRulePanelListsTheEnergyAndSilverFoodsAndClosesAfterItsMove) {
    open(1, 0, withFirst(kQuiet));
    tapWidget("Button_Rule");
    ASSERT_NE(widget("Panel_down"), nullptr);
    for (int level = 1; level <= 5; ++level) {
        // The lower row shows food type 1, energy, and the upper row type 2, silver, for levels 1
        // to 5.
        EXPECT_EQ(textOf(widget("Label_Down" + std::to_string(level))),
                  std::to_string(FoodModel::getInstance()->getEffectNum(1, level)));
        EXPECT_EQ(textOf(widget("Label_Up" + std::to_string(level))),
                  std::to_string(FoodModel::getInstance()->getEffectNum(2, level)));
    }
    tapWidget("Button_Yes");
    // The closing move is shorter than the 0.6 seconds that tapWidget waits, so the panel is gone
    // by now.
    EXPECT_EQ(widget("Panel_down"), nullptr);
}

}  // namespace
