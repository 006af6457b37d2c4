/*
 * Checks how a buff layer reads a level's grid text, what it answers about each cell and which
 * buffs a cleared cube hits. A test builds the layer from a map of cell index to text, lets
 * blocksplashed() start the hits and compares the busy positions with an expected set. A position
 * stays busy while its action runs, so time has to be stepped before a second hit can be judged
 * alone or a buff is seen to be gone.
 */
#include "battle/buff/BuffFixture.h"

#include <set>

#include "battle/CubeSprite.h"
#include "battle/GameMapHandler.h"
#include "battle/buff/CubeBuff.h"
#include "battle/buff/GameBuffLayer.h"
#include "data/LevelGridModels.h"
#include "engine/render/Sprite.h"

namespace {

class GameBuffLayerTest : public BuffFixture {
protected:
    // Cells (index line x 9 + row) whose positions are busy.
    std::set<int> busyCells() const {
        std::set<int> busy;
        // Each position tells its own line and row, so the result does not depend on the order of
        // the list.
        for (const CubeBuff* position : layer_->getAllBuffs()) {
            if (position->isBuffInActionMode()) busy.insert(at(position->getLineNum(), position->getRowNum()));
        }
        return busy;
    }
};

// Puts the same id on all 81 cells, so a cell that stays idle was passed over by the hit rule and
// not for want of a buff.
std::map<int, std::string> everywhere(int id) {
    std::map<int, std::string> cells;
    for (int i = 0; i < 81; ++i) cells[i] = std::to_string(id);
    return cells;
}

TEST_F(GameBuffLayerTest, BuildsOnePositionPerCellFromTheBuffGrid) {
    // A semicolon stacks pieces from bottom to top, and the last one gives the position its type:
    // "402;406" keeps venom as item 0 but answers BUFF_JIWO. A lone "1" yields no item.
    buildBuffLayer({{at(0, 0), "401"}, {at(1, 1), "402;406"}, {at(2, 2), "1"}, {at(2, 3), "404"}, {at(2, 4), "1;401"}});
    ASSERT_EQ(layer_->getAllBuffs().size(), 81u);
    for (int line = 0; line < 9; ++line) {
        for (int row = 0; row < 9; ++row) {
            const CubeBuff* position = buff(line, row);
            EXPECT_TRUE(position->isLineRowHere(line, row));
            EXPECT_EQ(position->getPosition().x, GameMapHandler::getInstance()->getPosWithLineRow(line, row).x);
            EXPECT_EQ(position->getPosition().y, GameMapHandler::getInstance()->getPosWithLineRow(line, row).y);
        }
    }
    EXPECT_EQ(buff(0, 0)->getBuffType(), BUFF_MANTENG);
    ASSERT_EQ(buff(1, 1)->getItems().size(), 2u);
    EXPECT_EQ(buff(1, 1)->getItems()[0].id, kVenom);
    EXPECT_EQ(buff(1, 1)->getBuffType(), BUFF_JIWO);
    EXPECT_TRUE(buff(2, 2)->getItems().empty());
    // In a stack every piece is an item, a plain "1" too (an id the table lacks).
    ASSERT_EQ(buff(2, 4)->getItems().size(), 2u);
    EXPECT_EQ(buff(2, 4)->getItems()[0].type, -1);
    EXPECT_EQ(buff(2, 4)->getBuffType(), BUFF_MANTENG);

    // Venom, black furballs and furballs in stage 1 loop their stage animation; the others stand.
    EXPECT_GT(buff(2, 3)->getItems().back().picture->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(buff(0, 0)->getItems().back().picture->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(layer_->containsBuffWithType(BUFF_MAOQIU));
    EXPECT_FALSE(layer_->containsBuffWithType(BUFF_HEISEMAOQIU));
}

TEST_F(GameBuffLayerTest, AShortOrMissingGridLeavesTheRestEmpty) {
    CheckPointBuffData::getInstance()->setData({{kLevel, "401|402"}});
    layer_ = GameBuffLayer::create(kLevel);
    ASSERT_EQ(layer_->getAllBuffs().size(), 81u);
    EXPECT_EQ(buff(0, 0)->getBuffType(), BUFF_MANTENG);
    EXPECT_EQ(buff(0, 1)->getBuffType(), BUFF_DUYE);
    EXPECT_EQ(buff(8, 8)->getBuffType(), BUFF_NONE);

    // A level without any grid still gets its 81 positions, so callers can look up a cell without
    // asking whether the level has buffs.
    CheckPointBuffData::getInstance()->setData({});
    layer_ = GameBuffLayer::create(kLevel);
    ASSERT_EQ(layer_->getAllBuffs().size(), 81u);
    for (const CubeBuff* position : layer_->getAllBuffs()) EXPECT_TRUE(position->getItems().empty());
    // Lines and rows run from 0 to 8; outside them the lookup yields null.
    EXPECT_EQ(layer_->getCubeBuffContainEmpty(9, 0), nullptr);
    EXPECT_EQ(layer_->getCubeBuffContainEmpty(0, -1), nullptr);
}

// One grid text with the three answers expected for it.
struct Question {
    const char* cell;
    bool holds;     // isNoMoveBuffExist
    bool restricts; // isDismissRestrictBuffExist
    bool vine;      // isManTengHere
};

// Of the single buffs only 401 holds its cube without restricting the match. In "401;402" the
// venom on top decides, so the vine beneath no longer counts.
TEST_F(GameBuffLayerTest, OnlyAVineLetsItsCubeBeMatched) {
    const Question questions[] = {
        {"0", false, false, false},  {"401", true, false, true},  {"402", true, true, false},
        {"403", true, true, false},  {"404", true, true, false},  {"406", true, true, false},
        {"499", true, true, false},  {"401;402", true, true, false},
    };
    std::map<int, std::string> cells;
    for (int i = 0; i < 8; ++i) cells[at(0, i)] = questions[i].cell;
    buildBuffLayer(cells);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(questions[i].cell);
        EXPECT_EQ(layer_->isNoMoveBuffExist(0, i), questions[i].holds);
        EXPECT_EQ(layer_->isDismissRestrictBuffExist(0, i), questions[i].restricts);
        EXPECT_EQ(layer_->isManTengHere(0, i), questions[i].vine);
        EXPECT_EQ(layer_->isCubeBuffExist(0, i), questions[i].holds);
    }
    // The vine on (0, 1) refuses a swap along the line as well as one across lines, although its
    // cube may be matched.
    EXPECT_FALSE(layer_->isTwoCubeCanSwap(cube(0, 0, 1, 1), cube(0, 1, 1, 1)));
    EXPECT_FALSE(layer_->isTwoCubeCanSwap(cube(1, 1, 1, 1), cube(0, 1, 1, 1)));
    EXPECT_TRUE(layer_->isTwoCubeCanSwap(cube(0, 0, 1, 1), cube(1, 0, 1, 1)));
}

TEST_F(GameBuffLayerTest, TheHammerFindsTheFirstBuffUnderThePoint) {
    buildBuffLayer({{at(3, 4), "406"}, {at(6, 6), "1"}});
    const engine::Vec2 centre = GameMapHandler::getInstance()->getPosWithLineRow(3, 4);
    EXPECT_EQ(layer_->isBuffContainsPoint(centre), buff(3, 4));
    // The touch area is a square, not a circle: (29, 29) is about 41 away from the centre and
    // still hits, while 31 along one axis misses.
    EXPECT_EQ(layer_->isBuffContainsPoint(centre + engine::Vec2(29, 29)), buff(3, 4));
    EXPECT_EQ(layer_->isBuffContainsPoint(centre + engine::Vec2(31, 0)), nullptr);
    EXPECT_EQ(layer_->isBuffContainsPoint(GameMapHandler::getInstance()->getPosWithLineRow(6, 6)), nullptr);
}

// What one cleared cube at (4, 4) hits on a board full of nests.
struct Reach {
    const char* name;
    int status;  // the cube's status, which gives its form
    // Cause of the clearing: 0 is a match, which adds the four neighbours; 1 and 3 leave them out.
    int way;
    std::set<int> hit;
};

std::set<int> lineOf(int line) {
    std::set<int> cells;
    for (int row = 0; row < 9; ++row) cells.insert(line * 9 + row);
    return cells;
}

// Steps by 9 down a row number: columnOf(4) is 4, 13, 22 and so on to 76.
std::set<int> columnOf(int row) {
    std::set<int> cells;
    for (int line = 0; line < 9; ++line) cells.insert(line * 9 + row);
    return cells;
}

// Takes the first set by value, so the caller's set stays as it was; cells in both sets count
// once.
std::set<int> joined(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The cube is cell 4 x 9 + 4 = 40: 39 and 41 lie beside it, 31 and 49 on the lines before and
// after.
const std::set<int> kNeighbours = {39, 41, 31, 49};
// Cells at most two steps from 40, counting steps along lines and rows. Cell 40 itself is absent,
// unlike in lineOf(4) and columnOf(4).
const std::set<int> kDiamond = {39, 41, 31, 49, 38, 42, 22, 58, 30, 32, 48, 50};

class ClearedCube : public GameBuffLayerTest, public ::testing::WithParamInterface<Reach> {};

// Comparing whole sets catches a cell hit by mistake as well as one left out.
TEST_P(ClearedCube, HitsTheBuffsItReaches) {
    buildBuffLayer(everywhere(kNest));
    layer_->blocksplashed(cube(4, 4, GetParam().status, GetParam().way));
    EXPECT_EQ(busyCells(), GetParam().hit);
}

// The lambda turns the case's name into the test's name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ByFormAndCause, ClearedCube,
    ::testing::Values(Reach{"match_hits_the_four_neighbours", 1, 0, kNeighbours},
                      Reach{"other_causes_hit_no_neighbour", 1, 1, {}},
                      Reach{"super_hit_hits_no_neighbour", 1, 3, {}},
                      Reach{"line_cube_hits_its_line", 2, 1, lineOf(4)},
                      Reach{"column_cube_hits_its_column", 3, 1, columnOf(4)},
                      Reach{"wrap_cube_hits_its_diamond", 4, 1, kDiamond},
                      Reach{"matched_line_cube_also_hits_its_neighbours", 2, 0, joined(lineOf(4), kNeighbours)}),
    [](const ::testing::TestParamInfo<Reach>& info) { return std::string(info.param.name); });

TEST_F(GameBuffLayerTest, AVineTakesTheWholeHitOfItsCube) {
    buildBuffLayer({{at(4, 4), "401"}, {at(4, 5), "402"}, {at(4, 3), "406"}});
    layer_->blocksplashed(cube(4, 4, 2, 0));
    EXPECT_EQ(busyCells(), std::set<int>{at(4, 4)});
    stepSeconds(0.6);
    EXPECT_EQ(buff(4, 4)->getBuffType(), BUFF_NONE);
    EXPECT_EQ(buff(4, 5)->getBuffType(), BUFF_DUYE);
}

TEST_F(GameBuffLayerTest, AMatchSparesNeighbouringVinesAndBlackFurballsButABlastDoesNot) {
    buildBuffLayer({{at(4, 3), "401"}, {at(4, 5), "403"}, {at(3, 4), "402"}});
    layer_->blocksplashed(cube(4, 4, 1, 0));
    EXPECT_EQ(busyCells(), std::set<int>{at(3, 4)});
    EXPECT_FALSE(buff(4, 5)->isHeiSeMaoQiuWillDivide());

    // The venom hit by the match has to finish first, or (3, 4) would still be in the busy set of
    // the second hit.
    stepSeconds(0.6);
    layer_->blocksplashed(cube(4, 4, 2, 1));
    EXPECT_EQ(busyCells(), std::set<int>{at(4, 3)});
    // A hit black furball is marked to divide but does not become busy, which is why (4, 5) is
    // missing from the set above.
    EXPECT_TRUE(buff(4, 5)->isHeiSeMaoQiuWillDivide());
}

TEST_F(GameBuffLayerTest, BusyUntilTheLastPositionIsDone) {
    buildBuffLayer({{at(0, 0), "401"}, {at(0, 1), "402"}});
    // One line blast hits both buffs; the layer counts as busy until the later of them ends, on
    // the step that reaches 0.51 seconds.
    layer_->blocksplashed(cube(0, 4, 2, 1));
    EXPECT_TRUE(layer_->isAnyBuffInActionMode());
    stepUntilJustBefore(0.51);
    EXPECT_TRUE(layer_->isAnyBuffInActionMode());
    step();
    EXPECT_FALSE(layer_->isAnyBuffInActionMode());
}

}  // namespace
