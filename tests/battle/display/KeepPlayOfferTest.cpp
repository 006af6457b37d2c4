/*
 * Plays a level until its moves run out and follows the offer to keep playing through each way it
 * can go: left alone, accepted with an owned extension, bought, or closed. A test sets its level,
 * opens the offer on the menu, then steps simulated time and reads the offer's widgets, the bag
 * and the count of game-over notices. Purchases stay inside the test: the recharge port only
 * records code and price, and the test posts the success notification itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DisplayFixture.h"
#include "app/RechargePort.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/GameFailLayer.h"
#include "battle/GameMenuLayer.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace {

// The level must be set, and the bag filled if the test needs it, before runOutOfMoves, because
// that call shows the level and leaves the offer open.
class KeepPlayOfferTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UserDataModel::getInstance()->reset();
        RechargePort::send = [this](int code, int price) { purchases.emplace_back(code, price); };
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture does; a later call
        // through the port would otherwise reach a dead object.
        RechargePort::send = nullptr;
        DisplayFixture::TearDown();
    }
    // A level of one move whose five red cubes are not cleared: the move runs the moves out.
    void runOutOfMoves() {
        show();
        addItemPath();
        stepSeconds(1.0);
        // Spending the move alone opens nothing. The isGameOver call after it is made for its
        // effect: it finds no moves left and puts up the offer.
        menu->cutStepNum();
        menu->isGameOver();
    }
    engine::ui::Widget* offerWidget(const char* name) const { return engine::ui::Helper::seekWidgetByName(menu->getOffer(), name); }
    // The cast is unchecked and the result is used at once, so this may be called only while the
    // offer is open.
    std::string countdownLabel() const { return static_cast<engine::ui::TextBMFont*>(offerWidget("BitmapLabel_donghua"))->getString(); }
    Package* bag() const { return UserDataModel::getInstance()->getPackage(); }

    std::vector<std::pair<int, int>> purchases;
};

TEST_F(KeepPlayOfferTest, UntouchedItEndsTheLevelElevenSecondsLater) {
    setLevel(1, 1, "201;5", 100, 200, 300);
    runOutOfMoves();
    ASSERT_TRUE(menu->isOfferOpen());
    EXPECT_EQ(countdownLabel(), "10");
    EXPECT_TRUE(offerWidget("Image_29")->isVisible()) << "none owned: the purchase look";
    EXPECT_FALSE(offerWidget("Image_yiyou")->isVisible());
    // Ten ticks take the label from 10 to 0, and the extra 0.05 s keeps the reading clear of the
    // tick itself. Zero is still shown for a full second: the level ends on the eleventh tick,
    // which the next step covers.
    stepSeconds(10.05);
    EXPECT_EQ(countdownLabel(), "0");
    EXPECT_EQ(gameOvers->count, 0);
    stepSeconds(1.0);
    EXPECT_FALSE(menu->isOfferOpen());
    EXPECT_EQ(gameOvers->count, 1);
    menu->isGameOver();
    EXPECT_FALSE(menu->isOfferOpen()) << "an ended level gets no second offer";
}

// With a 506 button the use is booked on it; without one the owned extension leaves the bag
// directly. Either way it is spent once and the moves come when the effect ends.
TEST_F(KeepPlayOfferTest, AnOwnedExtensionIsGrantedAtOnceAndLeavesTheBag) {
    // Both passes share one player. The first spends its single extension, so adding one again
    // makes the label read 1 in the second pass too.
    for (const std::vector<int32_t>& strip : {std::vector<int32_t>{}, std::vector<int32_t>{1006}}) {
        SCOPED_TRACE(strip.size());
        battleItems = strip;
        setLevel(1, 1, "201;5", 100, 200, 300);
        bag()->addItem(GameMenuLayer::kAddStepItem, 1);
        runOutOfMoves();
        EXPECT_TRUE(offerWidget("Image_yiyou")->isVisible());
        EXPECT_EQ(static_cast<engine::ui::Text*>(offerWidget("Label_num"))->getString(), "1");
        tapNode(offerWidget("Button_Buy"));
        EXPECT_FALSE(menu->isOfferOpen());
        step();
        EXPECT_EQ(bag()->getItemNum(GameMenuLayer::kAddStepItem), 0u);
        EXPECT_EQ(menu->getCurrentUsedDjId(), -1) << "the use is booked";
        // The move count was 0 when the offer opened, so the 5 read here is exactly what the
        // extension granted.
        stepSeconds(2.5);
        EXPECT_EQ(menu->getStepNum(), 5);
        EXPECT_TRUE(purchases.empty());
        // Twelve seconds is longer than the eleven an untouched offer lasts, so a countdown still
        // running after the tap would have ended the level by now.
        stepSeconds(12.0);
        EXPECT_EQ(gameOvers->count, 0);
        // The finished battle is taken off the stage before the next pass shows another on the
        // same fixture; the step lets the director carry out the change.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        step();
    }
}

TEST_F(KeepPlayOfferTest, BuyingHoldsTheCountdownUntilTheSuccessGrantsTheMoves) {
    setLevel(1, 1, "201;5", 100, 200, 300);
    runOutOfMoves();
    // Two ticks have passed, so 10 has become 8. A countdown that ran on during the purchase would
    // read 3 after the five seconds below.
    stepSeconds(2.05);
    EXPECT_EQ(countdownLabel(), "8");
    tapNode(offerWidget("Button_Buy"));
    EXPECT_EQ(purchases, (std::vector<std::pair<int, int>>{{106, 2}})) << "shop row 1006's code and price";
    EXPECT_TRUE(menu->isPaused());
    stepSeconds(5.0);
    EXPECT_EQ(countdownLabel(), "8") << "held while the purchase runs";
    EXPECT_TRUE(menu->isOfferOpen());

    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::RechargeSuc);
    EXPECT_FALSE(menu->isOfferOpen());
    EXPECT_FALSE(menu->isPaused());
    stepSeconds(2.5);
    EXPECT_EQ(menu->getStepNum(), 5);
    EXPECT_EQ(bag()->getItemNum(GameMenuLayer::kAddStepItem), 0u) << "a bought extension never reaches the bag";
}

TEST_F(KeepPlayOfferTest, AGoalMetWithoutAStarEndsOnTheFailScreenWithoutReopeningTheOffer) {
    // Score within moves: more than 100 points meets the goal; the first star needs 1000.
    setLevel(3, 1, "0;100", 1000, 2000, 3000);
    show();
    stepSeconds(1.0);
    // 150 points pass the goal of 100 but stay under the 1000 of the first star, so the goal is
    // met and no star is earned.
    menu->addScore(150);
    menu->cutStepNum();
    menu->isGameOver();
    ASSERT_TRUE(menu->isOfferOpen());
    // Closing counts as refusing: the game-over notice comes by the next step instead of after the
    // countdown.
    tapNode(offerWidget("Button_Close"));
    step();
    EXPECT_EQ(gameOvers->count, 1);
    menu->isGameOver();  // the bonus time's settled moves
    EXPECT_FALSE(menu->isOfferOpen());
    menu->showResult();
    GameFailLayer* fail = nullptr;
    // The result screen is added as a child of the menu, so it is found by its type; finding none
    // means another result was shown.
    for (engine::Node* child : menu->getChildren())
        if (auto* found = dynamic_cast<GameFailLayer*>(child)) fail = found;
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->getTipLevel(), 0);
}

}  // namespace
