#include "battle/buff/BuffFixture.h"

#include <memory>

#include "base/ObserverName.h"
#include "battle/board/BattleBoardCells.h"
#include "battle/board/GameLayer.h"
#include "battle/buff/BuffTypes.h"
#include "battle/buff/CubeBuff.h"
#include "battle/buff/GameBuffLayer.h"
#include "support/battle/FakeGameMenu.h"

namespace {

class BoardHammerOnBuffsTest : public BuffFixture {
protected:
    // A board without cubes over the battle's buff layer, with the hammer chosen.
    GameLayer* hammerBoard() {
        cells = std::make_unique<BattleBoardCells>(layer_);
        GameLayer* board = GameLayer::create();
        board->setMenuLayer(&menu);
        board->setItemCells(cells.get());
        board->setItemMode(501);
        return board;
    }

    std::unique_ptr<BattleBoardCells> cells;
    FakeGameMenu menu;
};

// The black furball hit by an earlier move divides at the hammer's blow on a vine, not at the end
// of the next move.
TEST_F(BoardHammerOnBuffsTest, AHammerOnAVineLetsTheMarkedBlackFurballsDivide) {
    buildBuffLayer({{at(4, 4), "401"}, {at(1, 1), "403"}, {at(1, 2), "403"}});
    buff(1, 1)->runDismissAction();
    ASSERT_TRUE(buff(1, 1)->isHeiSeMaoQiuWillDivide());
    GameLayer* board = hammerBoard();
    NoteLog log;
    board->daojuUsedInCube(4, 4, 501);
    EXPECT_TRUE(buff(4, 4)->isHitInProgress());
    ASSERT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_DIVIDE), 1);
    EXPECT_EQ(log.of(ObserverName::ONBUFF_MAOQIU_DIVIDE)[0].sender, buff(1, 1));
    EXPECT_FALSE(buff(1, 2)->isHeiSeMaoQiuWillDivide());
    EXPECT_EQ(menu.itemUses, std::vector<bool>{true});
    EXPECT_EQ(board->getItemMode(), -1);
}

// A venom is hit and announced as what the hammer struck; the furballs wait for the move's end.
TEST_F(BoardHammerOnBuffsTest, AHammerOnAVenomLeavesTheFurballsMarked) {
    buildBuffLayer({{at(4, 4), "402"}, {at(1, 1), "403"}});
    buff(1, 1)->runDismissAction();
    GameLayer* board = hammerBoard();
    NoteLog log;
    board->daojuUsedInCube(4, 4, 501);
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_DIVIDE), 0);
    EXPECT_TRUE(buff(1, 1)->isHeiSeMaoQiuWillDivide());
    EXPECT_EQ(menu.itemUses, std::vector<bool>{true});
}

}  // namespace
