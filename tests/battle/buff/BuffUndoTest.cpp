/*
 * Checks the undo of the buff layer: restoreStatus saves the state, hits or spreading venom change
 * it, and resetStatus brings the saved items back. The tests cover the stage an item returns in,
 * positions that were empty when saved, and an undo in the middle of a hit.
 */
#include "battle/buff/BuffFixture.h"

#include "battle/buff/CubeBuff.h"
#include "battle/buff/GameBuffLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

class BuffUndoTest : public BuffFixture {
protected:
    void hitAndWait(int line, int row) {
        buff(line, row)->runDismissAction();
        // Longer than any hit used here, the longest being 0.71 s, so the position is idle again
        // afterwards.
        stepSeconds(1.0);
    }
};

// The state is saved in stage 2 and undone in stage 3, yet the nest returns in stage 1: an undo
// brings back the item, not its stage. The single child shows that no old picture is left behind.
TEST_F(BuffUndoTest, ANestInStageThreeComesBackInStageOne) {
    buildBuffLayer({{at(2, 2), "406"}});
    hitAndWait(2, 2);
    layer_->restoreStatus();
    hitAndWait(2, 2);
    ASSERT_EQ(buff(2, 2)->getBuffStatus(), 3);

    layer_->resetStatus();
    EXPECT_EQ(buff(2, 2)->getBuffStatus(), 1);
    ASSERT_EQ(buff(2, 2)->getItems().size(), 1u);
    EXPECT_EQ(buff(2, 2)->getItems().back().picture->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("game/buff_nest_0.png"));
    EXPECT_EQ(buff(2, 2)->getChildrenCount(), 1u);
}

TEST_F(BuffUndoTest, RemovedItemsReturnAndWhatArrivedOnEmptyPositionsStays) {
    buildBuffLayer({{at(0, 0), "401;402"}, {at(5, 5), "402"}});
    layer_->restoreStatus();
    // The last id in the text is the top item, so the first hit removes 402 and the second 401.
    hitAndWait(0, 0);
    hitAndWait(0, 0);
    ASSERT_TRUE(buff(0, 0)->getItems().empty());
    layer_->duYeDivideTo(buff(5, 5), {5, 6});
    stepSeconds(1.5);
    ASSERT_EQ(buff(5, 6)->getBuffType(), BUFF_DUYE);

    layer_->resetStatus();
    ASSERT_EQ(buff(0, 0)->getItems().size(), 2u);
    EXPECT_EQ(buff(0, 0)->getItems()[0].id, kVine);
    EXPECT_EQ(buff(0, 0)->getBuffType(), BUFF_DUYE);
    EXPECT_EQ(buff(5, 6)->getBuffType(), BUFF_DUYE);
}

TEST_F(BuffUndoTest, AnUndoDuringAHitStopsItAndEveryUndoRestoresAgain) {
    buildBuffLayer({{at(3, 3), "401"}, {at(3, 4), "403"}});
    layer_->restoreStatus();
    buff(3, 3)->runDismissAction();
    buff(3, 4)->runDismissAction();
    // Three frames are about 0.05 s, well inside the vine's 0.51 s.
    step(3);

    layer_->resetStatus();
    EXPECT_FALSE(buff(3, 3)->isBuffInActionMode());
    EXPECT_FALSE(buff(3, 4)->isHeiSeMaoQiuWillDivide());
    // Outlasts the stopped hit, whose end would otherwise have removed the vine.
    stepSeconds(1.0);
    EXPECT_EQ(buff(3, 3)->getBuffType(), BUFF_MANTENG);

    hitAndWait(3, 3);
    ASSERT_EQ(buff(3, 3)->getBuffType(), BUFF_NONE);
    // No new restoreStatus in between: the saved state survives the first undo.
    layer_->resetStatus();
    EXPECT_EQ(buff(3, 3)->getBuffType(), BUFF_MANTENG);
}

}  // namespace
