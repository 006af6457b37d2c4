/*
 * Sends the board's questions and orders about buffs through the shared GameBuffHandler, never
 * straight to the layer. The tests take it without a layer, with one that answers questions, and
 * with one that carries out hits, a division and a reset. setBuffLayers() decides which layer is
 * reached, so it comes before the first question.
 */
#include "battle/buff/BuffFixture.h"

#include "base/ObserverName.h"
#include "battle/GameBuffHandler.h"
#include "battle/GameMapHandler.h"
#include "battle/buff/CubeBuff.h"
#include "battle/buff/GameBuffLayer.h"

namespace {

class GameBuffHandlerTest : public BuffFixture {
protected:
    // The handler is a singleton and would carry this test's layer into the next test, so it is
    // emptied first.
    void TearDown() override {
        GameBuffHandler::getInstance()->setBuffLayers(nullptr);
        BuffFixture::TearDown();
    }
    GameBuffHandler* facade() const { return GameBuffHandler::getInstance(); }
};

TEST_F(GameBuffHandlerTest, WithoutALayerNoPositionHoldsABuff) {
    // Venom stands on (4, 4), so the negative answers below come from the absent layer, not from
    // an empty cell.
    buildBuffLayer({{at(4, 4), "402"}});
    facade()->setBuffLayers(nullptr);
    EXPECT_FALSE(facade()->isCubebuffExist(4, 4));
    EXPECT_FALSE(facade()->isNoMoveBuffExist(4, 4));
    EXPECT_FALSE(facade()->isDismissRestrictBuffExist(4, 4));
    EXPECT_FALSE(facade()->isManTengHere(4, 4));
    EXPECT_EQ(facade()->getCubeBuff(4, 4), nullptr);
    EXPECT_TRUE(facade()->isTwoCubeCanSwap(cube(4, 4, 1, 1), cube(4, 5, 1, 1)));
    EXPECT_FALSE(facade()->isAnyBuffInAction());
    EXPECT_EQ(facade()->isBuffContainsPoint(GameMapHandler::getInstance()->getPosWithLineRow(4, 4)), nullptr);
    // Without a layer these orders change nothing: afterwards (4, 4) is idle and (4, 5) still
    // empty.
    facade()->blocksplashed(cube(4, 5, 1, 0));
    facade()->allBuffChange(false, {{4, 5}});
    facade()->allHeiSeMaoQiuChange();
    facade()->DuYeDivideTo(buff(4, 4), {4, 5});
    facade()->restoreStatus();
    facade()->resetStatus();
    step();
    EXPECT_FALSE(buff(4, 4)->isBuffInActionMode());
    EXPECT_TRUE(buff(4, 5)->getItems().empty());
}

TEST_F(GameBuffHandlerTest, AnswersAboutTheVisibleBuffsOfItsLayer) {
    buildBuffLayer({{at(5, 4), "401"}, {at(5, 3), "406"}});
    facade()->setBuffLayers(layer_);
    // The cell below (4, 4) is (5, 4); its left one is the diagonal (5, 3), not (4, 3).
    EXPECT_TRUE(facade()->isNextDownBuffExist(4, 4));
    EXPECT_TRUE(facade()->isNextLeftBuffExist(4, 4));
    EXPECT_FALSE(facade()->isNextDownBuffExist(5, 4));
    EXPECT_TRUE(facade()->isManTengHere(5, 4));
    EXPECT_FALSE(facade()->isDismissRestrictBuffExist(5, 4));
    EXPECT_TRUE(facade()->isDismissRestrictBuffExist(5, 3));
    EXPECT_TRUE(facade()->isNoMoveBuffExist(5, 3));
    EXPECT_EQ(facade()->getCubeBuff(5, 3), buff(5, 3));
    EXPECT_FALSE(facade()->isTwoCubeCanSwap(cube(5, 4, 1, 1), cube(6, 4, 1, 1)));
    EXPECT_EQ(facade()->isBuffContainsPoint(GameMapHandler::getInstance()->getPosWithLineRow(5, 3)), buff(5, 3));
}

TEST_F(GameBuffHandlerTest, PassesTheBoardsOrdersToItsLayer) {
    buildBuffLayer({{at(2, 2), "401"}, {at(6, 6), "403"}});
    facade()->setBuffLayers(layer_);
    NoteLog log;
    // restoreStatus() saves the board here and resetStatus() brings it back, so the vine cleared
    // from (2, 2) returns.
    facade()->restoreStatus();
    facade()->blocksplashed(cube(2, 2, 1, 0));
    EXPECT_TRUE(facade()->isAnyBuffInAction());
    stepSeconds(0.6);
    EXPECT_FALSE(facade()->isCubebuffExist(2, 2));

    // The hit comes before allHeiSeMaoQiuChange(), which then announces one division; the test
    // picks the target cell itself.
    buff(6, 6)->runDismissAction();
    facade()->allHeiSeMaoQiuChange();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_DIVIDE), 1);
    facade()->MaoQiuDivideTo(buff(6, 6), {6, 7});
    EXPECT_EQ(buff(6, 7)->getBuffType(), BUFF_MAOQIU);

    facade()->resetStatus();
    EXPECT_TRUE(facade()->isManTengHere(2, 2));
    EXPECT_EQ(buff(6, 6)->getBuffType(), BUFF_HEISEMAOQIU);
}

}  // namespace
