#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FeatureFixture.h"
#include "app/ResourceConfig.h"
#include "app/ScreenRegistry.h"
#include "battle/GameEffectLayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/board/GameLayer.h"
#include "data/BarrierModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Helper.h"
#include "features/DepositLayer.h"

namespace {

using Purchase = engine::RecordingHostBridge::Purchase;

// The host reports a success without saying whose it was: a gold pack of the recharge screen
// and the battle's five more moves share one record of the purchase started last.
class PurchaseAcrossAreas : public FeatureFixture {
protected:
    static constexpr int kLevel = 901;

    void SetUp() override {
        FeatureFixture::SetUp();
        ResourceConfig::getInstance()->bindAllPlistFile();
        // One move to clear five red cubes: the first move runs the moves out.
        auto row = std::make_unique<BarrierElem>();
        row->ID = kLevel;
        row->AWARDTYPE = 1;
        row->STEP = 1;
        row->AWARD = "201;5";
        row->ONESTAR = 100;
        row->TWOSTAR = 200;
        row->THREESTAR = 300;
        BarrierModel::getInstance()->setData(std::move(row));
    }

    // The battle of kLevel out of moves, with its keep-playing offer open.
    void runOutOfMoves() {
        menu = GameMenuLayer::create(kLevel);
        scene()->addChild(menu, 0, 8);
        GameLayer* board = GameLayer::create();
        board->setMenuLayer(menu);
        scene()->addChild(board, -1, 7);
        GameEffectLayer* effects = GameEffectLayer::create();
        effects->setMenuLayer(menu);
        scene()->addChild(effects, 0, 6);
        stepSeconds(1.0);
        menu->cutStepNum();
        menu->isGameOver();
        ASSERT_TRUE(menu->isOfferOpen());
    }
    void buyFiveMoves() {
        tapNode(engine::ui::Helper::seekWidgetByName(menu->getOffer(), "Button_Buy"));
        ASSERT_EQ(host.purchases().back(), (Purchase{106, 40017, 2})) << "shop row 1006";
    }
    DepositLayer* openRecharge() {
        engine::Node* screen = ScreenRegistry::getInstance()->create("DepositLayer");
        scene()->addChild(screen, 9728);
        stepSeconds(0.5);
        return dynamic_cast<DepositLayer*>(screen);
    }

    GameMenuLayer* menu = nullptr;
};

TEST_F(PurchaseAcrossAreas, MovesBoughtAfterAPackTakeTheSuccessAlone) {
    openRecharge();
    tapWidget("Button_buy2");
    tapWidget("Button_close");  // the pack's purchase never came back
    runOutOfMoves();
    buyFiveMoves();
    reportPurchaseSuccess();
    EXPECT_EQ(data().gold, 0u) << "no pack credited";
    EXPECT_FALSE(menu->isOfferOpen());
    EXPECT_FALSE(menu->isPaused());
    stepSeconds(2.5);
    EXPECT_EQ(menu->getStepNum(), GameMenuLayer::kAddedSteps);
}

TEST_F(PurchaseAcrossAreas, APackBoughtAfterTheMovesTakesTheSuccessAlone) {
    runOutOfMoves();
    buyFiveMoves();  // the moves' purchase never came back
    DepositLayer* screen = openRecharge();
    tapWidget("Button_buy3");
    reportPurchaseSuccess();
    EXPECT_EQ(data().gold, 680u);
    EXPECT_TRUE(menu->isOfferOpen()) << "no moves granted: the offer stays, held";
    EXPECT_TRUE(menu->isPaused());
    EXPECT_EQ(menu->getStepNum(), 0);
    EXPECT_EQ(UserDataModel::getInstance()->getPackage()->getItemNum(GameMenuLayer::kAddStepItem), 0u);
    screen->onCloseButtonClick(nullptr);
}

}  // namespace
