#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ObserverName.h"
#include "battle/BattleFixture.h"
#include "battle/CubeBlock.h"
#include "battle/CubeSprite.h"
#include "battle/GameMapBALayer.h"
#include "battle/GameMapHandler.h"
#include "battle/GameMapLayer.h"
#include "engine/core/Scene.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

class IceTest : public BattleFixture {
protected:
    GameMapHandler* map() { return GameMapHandler::getInstance(); }

    // Makes the cube that blocksplashed takes as the source of a hit: its cell is where the hit
    // starts, while its form and the way it was cleared decide how far it reaches. The kind is
    // fixed at 200 because these tests vary the other inputs. The cube hangs in the scene, so
    // callers do not delete it.
    CubeSprite* clearedCube(int line, int row, DISMISSINDEX form, BLOCKSPLASHWAY way) {
        CubeSprite* cube = CubeSprite::create(1.0f);
        cube->setCubeData(200, form);
        cube->setLineAndRow(line, row);
        cube->setDismissWay(way);
        scene()->addChild(cube);
        return cube;
    }

    // The cells of a layer whose stacks are being hit.
    static Cells hitCells(const GameMapBALayer* layer) {
        // Action mode marks a stack whose hit is under way, so this is read straight after
        // blocksplashed, before time is stepped. A set makes the comparison independent of the
        // order of stacks in the layer.
        Cells cells;
        for (const CubeBlock* block : layer->getAllBlocks()) {
            if (block->isBlockInActionMode()) cells.insert({block->getLineNum(), block->getRowNum()});
        }
        return cells;
    }
};

// The same border can be written as the right side of (3, 4) or the left side of (3, 5). Both
// spellings must give the same answers, in both argument orders, and must leave the downward
// neighbour free to swap.
TEST_F(IceTest, RailStoredInEitherCellSeparatesThem) {
    for (const auto& cells :
         {std::map<int, std::string>{{at(3, 4), "7-3"}}, std::map<int, std::string>{{at(3, 5), "7-1"}}}) {
        setIceAbove(grid(cells, "0"));
        buildMapLayers();
        CUBELINEROWDATA a{3, 4}, b{3, 5}, below{4, 4};
        EXPECT_TRUE(map()->isRailBetweenTwoCube(a, b));
        EXPECT_TRUE(map()->isRailBetweenTwoCube(b, a));
        EXPECT_FALSE(map()->isTwoCubeCanSwap(a, b));
        EXPECT_FALSE(map()->isRailBetweenTwoCube(a, below));
        EXPECT_TRUE(map()->isTwoCubeCanSwap(a, below));
        EXPECT_FALSE(map()->isRailBetweenTwoCube(a, a));
        // Rails are tested on the two cells' own sides only.
        CUBELINEROWDATA far{3, 7};
        // With far three rows away, a's own right rail still counts, but a rail stored in (3, 5)
        // belongs to neither cell asked about. So the first grid gives true and the second false.
        EXPECT_EQ(map()->isRailBetweenTwoCube(a, far), cells.count(at(3, 4)) == 1);
        CUBELINEROWDATA diagonal{4, 5};
        EXPECT_FALSE(map()->isRailBetweenTwoCube(a, diagonal));
    }
}

// Falls from (2, 6) to (3, 6). The flag lifts the bottom rail of the cell being left, but not a
// top rail or a blocker in the cell being entered. The last case shows that a plain "1" above the
// cubes does not refuse a cube.
TEST_F(IceTest, StraightFallStoppedByRailsButNotWhenIgnored) {
    struct Case {
        std::map<int, std::string> above;
        bool stopped;
        bool stoppedIgnoringRails;
    } cases[] = {
        {{}, false, false},
        {{{at(2, 6), "7-4"}}, true, false},
        {{{at(3, 6), "7-2"}}, true, true},  // a top rail also refuses the entry itself
        {{{at(3, 6), "5"}}, true, true},    // a blocker above the cubes refuses it
        {{{at(2, 6), "7-4"}, {at(3, 6), "1"}}, true, false},
    };
    for (const Case& c : cases) {
        setIceAbove(grid(c.above, "0"));
        buildMapLayers();
        const NEXTBLOCKSTR next = map()->getNextDownBlockWithLineRow(2, 6, false);
        EXPECT_EQ(next.block == nullptr, c.stopped);
        const NEXTBLOCKSTR ignoring = map()->getNextDownBlockWithLineRow(2, 6, true);
        EXPECT_EQ(ignoring.block == nullptr, c.stoppedIgnoringRails);
        // The step type is filled in even when the block is null, so callers must test the block
        // to learn whether the way is open.
        EXPECT_EQ(ignoring.type, MOVESTEP_DOWN);
        if (!c.stopped) {
            EXPECT_EQ(next.block, cells_->getCubeBlockWithLineRow(3, 6));
        }
    }
}

// A slide from (2, 6) to (3, 5) has two routes around the corner: sideways through (2, 5), then
// down, or down through (3, 6), then sideways. It stops when both are cut. A left rail on (2, 6)
// alone leaves the lower route open; adding its bottom rail closes that too. The right slide to
// (3, 7) mirrors this, which is why each case checks both directions.
TEST_F(IceTest, DiagonalSlidesAndRails) {
    struct Case {
        std::map<int, std::string> above;
        bool leftStopped, rightStopped;
    } cases[] = {
        {{{at(2, 6), "7-1"}}, false, false},
        {{{at(2, 6), "7-1;7-4"}}, true, false},
        {{{at(2, 6), "7-1"}, {at(3, 6), "7-1"}}, true, false},  // rail below the passed cell
        {{{at(2, 7), "7-1"}, {at(3, 6), "7-3"}}, false, true},
        {{{at(3, 5), "7-2;7-3"}}, true, false},  // the target refuses an entry from the upper right
        {{{at(3, 7), "7-2;7-3"}}, false, false},
        {{{at(3, 7), "7-2;7-1"}}, false, true},
    };
    for (const Case& c : cases) {
        setIceAbove(grid(c.above, "0"));
        buildMapLayers();
        const NEXTBLOCKSTR left = map()->getNextLeftBlockWithLineRow(2, 6);
        const NEXTBLOCKSTR right = map()->getNextRightBlockWithLineRow(2, 6);
        EXPECT_EQ(left.block == nullptr, c.leftStopped);
        EXPECT_EQ(right.block == nullptr, c.rightStopped);
        if (!c.leftStopped) {
            EXPECT_EQ(left.type, MOVESTEP_DOWN_LEFT);
        }
        if (!c.rightStopped) {
            EXPECT_EQ(right.type, MOVESTEP_DOWN_RIGHT);
        }
    }
}

// A hole wins over what is stacked on it: (0, 0) carries the same "5" as (1, 1), yet it is not
// reported as a held cell. It cannot move either, so a false from isNoMoveBlockHere does not mean
// that a cube there is free.
TEST_F(IceTest, CellsHeldByTheIceAbove) {
    setCellMap(grid({{at(0, 0), "0"}}));
    setIceAbove(grid({{at(1, 1), "5"}, {at(0, 0), "5"}, {at(2, 2), "7-2"}}, "0"));
    buildMapLayers();
    EXPECT_TRUE(map()->isNoMoveBlockHere(1, 1));
    EXPECT_FALSE(map()->isBlockCanMove(1, 1));
    EXPECT_FALSE(map()->isNoMoveBlockHere(0, 0));  // a hole
    EXPECT_FALSE(map()->isBlockCanMove(0, 0));
    EXPECT_TRUE(map()->isNoMoveBlockHere(2, 2));  // no entry from above across a top rail
    EXPECT_TRUE(map()->isBlockCanMove(4, 4));
    EXPECT_EQ(map()->getBlockAbove(1, 1), above_->getCubeBlockWithLineRow(1, 1));
    EXPECT_EQ(map()->getBlockAbove(4, 4), nullptr);
    // A stack on a hole lands off the board.
    EXPECT_EQ(above_->getCubeBlockWithLineRow(0, 0)->getPosition(), engine::Vec2(-100, -100));
}

TEST_F(IceTest, IceLayersSitOnTheCellsAtFullWidthScale) {
    setIceBelow(grid({{at(4, 4), "1"}}, "0"));
    // A shifted board takes its ice along.
    setCollectables(1, 1, "");
    buildMapLayers();
    const CubeBlock* ice = below_->getCubeBlockWithLineRow(4, 4);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->getPosition(), cells_->getPosWithLineRow(4, 4));
    EXPECT_FLOAT_EQ(ice->getPosition().x, 400);
    // The full width of 720 over 9 cells gives 80 per cell, and a picture 80 wide then needs scale
    // 1. Row 4 would be centred at 4 * 80 + 40 = 360, so the 400 above is a shift of half a cell.
    EXPECT_FLOAT_EQ(ice->getScaleX(), 720.f / 9 / 80);
    EXPECT_EQ(ice->getBackground(), nullptr);
    // "1" in a map grid is a plain cell, but in an ice grid it is a piece of ice only in a stack.
    EXPECT_TRUE(ice->getItems().empty());
}

TEST_F(IceTest, LineCubeBreaksItsLineAboveAndItsOwnIceBelow) {
    setIceBelow(grid({}, "1;1"));
    setIceAbove(grid({}, "5"));
    buildMapLayers();
    map()->blocksplashed(clearedCube(5, 3, DISMISS_LINE, BLOCKSPLASHWAY_DEFAULT));
    Cells line;
    for (int row = 0; row < 9; ++row) line.insert({5, row});
    EXPECT_EQ(hitCells(above_), line);
    EXPECT_EQ(hitCells(below_), (Cells{{5, 3}}));
}

TEST_F(IceTest, ReachOfAClearedCube) {
    struct Case {
        DISMISSINDEX form;
        BLOCKSPLASHWAY way;
        Cells above;
    } cases[] = {
        {DISMISS_NORMAL, BLOCKSPLASHWAY_MATCH, {{3, 4}, {5, 4}, {4, 3}, {4, 5}}},
        {DISMISS_NORMAL, BLOCKSPLASHWAY_DEFAULT, {}},
        {DISMISS_NORMAL, BLOCKSPLASHWAY_SUPER, {}},
        {DISMISS_SUPER, BLOCKSPLASHWAY_SUPER, {}},
        {DISMISS_COLUMN,
         BLOCKSPLASHWAY_SUPER,
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}}},
        {DISMISS_WRAP,
         BLOCKSPLASHWAY_DEFAULT,
         {{3, 4}, {5, 4}, {4, 3}, {4, 5}, {2, 4}, {6, 4}, {4, 2}, {4, 6}, {3, 3}, {3, 5}, {5, 3}, {5, 5}}},
        {DISMISS_LINE,
         BLOCKSPLASHWAY_MATCH,
         {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}, {3, 4}, {5, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.form) + " cause " + std::to_string(c.way));
        // Both grids are set and built again for each case, so stacks already in action mode from
        // the case before do not count as hits.
        setIceBelow(grid({}, "1;1"));
        setIceAbove(grid({}, "1;5"));
        buildMapLayers();
        map()->blocksplashed(clearedCube(4, 4, c.form, c.way));
        EXPECT_EQ(hitCells(above_), c.above);
        EXPECT_EQ(hitCells(below_), (Cells{{4, 4}}));
    }
}

TEST_F(IceTest, WrapAtTheEdgeAndCellsWithoutIce) {
    setIceAbove(grid({{at(0, 1), "7-3"}, {at(1, 0), "0"}}, "5"));
    buildMapLayers();
    map()->blocksplashed(clearedCube(0, 0, DISMISS_WRAP, BLOCKSPLASHWAY_MATCH));
    // Off-board cells, a rail-only stack and a cell without a stack are not hit.
    EXPECT_EQ(hitCells(above_), (Cells{{0, 2}, {2, 0}, {1, 1}}));
    EXPECT_TRUE(hitCells(below_).empty());
}

// The last item of a stack is its top. "5;1" scores 100 for the ice on top, and "1;1" also scores
// 100, not 200, because one hit takes one piece. A rail, a blocker, a cell without a stack and a
// cell off the board give 0.
TEST_F(IceTest, IceScoreOnlyForIceOnTop) {
    setIceBelow(grid({{at(1, 1), "1;1"}, {at(1, 2), "7-2"}, {at(1, 3), "5"}, {at(1, 4), "5;1"}}, "0"));
    buildMapLayers();
    EXPECT_EQ(map()->getIceScore(1, 1), 100);
    EXPECT_EQ(map()->getIceScore(1, 2), 0);
    EXPECT_EQ(map()->getIceScore(1, 3), 0);
    EXPECT_EQ(map()->getIceScore(1, 4), 100);
    EXPECT_EQ(map()->getIceScore(1, 5), 0);
    EXPECT_EQ(map()->getIceScore(-1, 9), 0);
}

TEST_F(IceTest, BrokenIceAnnouncesItsStack) {
    // The recorder has to listen before the hit. The note comes while the break plays out, so time
    // is stepped just past half a second, and exactly one note must have arrived by then.
    NoteRecorder splashed(ObserverName::BLOCKSPLASHED);
    setIceBelow(grid({{at(4, 4), "1;1"}}, "0"));
    buildMapLayers();
    map()->blocksplashed(clearedCube(4, 4, DISMISS_NORMAL, BLOCKSPLASHWAY_MATCH));
    stepSeconds(0.5 + kFrame);
    ASSERT_EQ(splashed.senders.size(), 1u);
    EXPECT_EQ(splashed.senders[0], below_->getCubeBlockWithLineRow(4, 4));
}

TEST_F(IceTest, UndoRestoresBothLayers) {
    setIceBelow(grid({{at(4, 4), "1;1"}}, "0"));
    setIceAbove(grid({{at(4, 5), "1;5"}}, "0"));
    buildMapLayers();
    // Despite the names, restoreStatus takes the snapshot and resetStatus brings it back. The
    // snapshot must therefore come before the hit, which takes the top item off the ice under the
    // cube and off the crate stack beside it.
    map()->restoreStatus();
    map()->blocksplashed(clearedCube(4, 4, DISMISS_NORMAL, BLOCKSPLASHWAY_MATCH));
    stepSeconds(1.0);
    EXPECT_EQ(below_->getCubeBlockWithLineRow(4, 4)->getItems().size(), 1u);
    EXPECT_EQ(above_->getCubeBlockWithLineRow(4, 5)->getItems().size(), 1u);
    map()->resetStatus();
    EXPECT_EQ(below_->getCubeBlockWithLineRow(4, 4)->getItems().size(), 2u);
    const CubeBlock* restored = above_->getCubeBlockWithLineRow(4, 5);
    ASSERT_EQ(restored->getItems().size(), 2u);
    EXPECT_EQ(restored->getBlockId(), kCrate);
    // Undo has to rebuild the returned crate's picture as well as its data, or the stack would
    // count two items and show one.
    EXPECT_NE(restored->getItems().back().picture, nullptr);
}

// The search looks at stacks above the cubes. (4, 3) is a real cell without one, so its centre
// gives null.
TEST_F(IceTest, HammerFindsTheStackUnderThePoint) {
    setIceAbove(grid({{at(4, 5), "5"}}, "0"));
    buildMapLayers();
    const engine::Vec2 point = cells_->getPosWithLineRow(4, 5);
    EXPECT_EQ(map()->isBlockContainsPoint(point), above_->getCubeBlockWithLineRow(4, 5));
    EXPECT_EQ(map()->isBlockContainsPoint(cells_->getPosWithLineRow(4, 3)), nullptr);
}

// No layers are built here. Queries must fall back to false, null or 0, and the calls that change
// state must simply return.
TEST_F(IceTest, FacadeWithoutLayersFindsNothing) {
    CUBELINEROWDATA a{1, 1}, b{1, 2};
    EXPECT_FALSE(map()->isRailBetweenTwoCube(a, b));
    EXPECT_EQ(map()->getNextDownBlockWithLineRow(1, 1, false).block, nullptr);
    EXPECT_EQ(map()->getIceScore(1, 1), 0);
    EXPECT_FALSE(map()->isNoMoveBlockHere(1, 1));
    map()->restoreStatus();
    map()->resetStatus();
    map()->blocksplashed(clearedCube(1, 1, DISMISS_LINE, BLOCKSPLASHWAY_MATCH));
}

}  // namespace
