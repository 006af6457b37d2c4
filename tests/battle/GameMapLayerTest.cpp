/*
 * Checks the cell layer of the battle board: where its cells sit, which ones exist, how their
 * edges are drawn and where a cube can go next. A test first writes the cell map or the
 * collectables through the fixture and then calls build(), because the expectations describe a
 * layer created from those settings. Expected positions are computed from the constants below and
 * compared with what the layer answers. The last test asks the same questions through
 * GameMapHandler, first without a layer and then with a built one handed to it.
 */
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/CubeBlock.h"
#include "battle/GameMapHandler.h"
#include "battle/GameMapLayer.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace {

// Side of a cell in points before scaling. The collectable shift is measured in this unit, not in
// kStep.
constexpr float kCell = 80.f;
// Nine cells fill the 720-wide design less 16 points.
constexpr float kScale = (704.f / 9) / kCell;
// Distance between the centres of neighbouring cells: 704 / 9, about 78.22 points.
constexpr float kStep = kScale * kCell;
// Centre of cell (4, 4), the middle of the 9 x 9 board: about (360, 576.78).
const engine::Vec2 kCentre(360, 640 - (kStep - 15));

class CellLayerTest : public BattleFixture {
protected:
    // Each call adds a new layer and leaves earlier ones in the scene, so after a change of
    // settings only the newest pointer reflects them.
    GameMapLayer* build() {
        GameMapLayer* layer = GameMapLayer::create(kLevel, MAPDATA_CELLS);
        scene()->addChild(layer, 0, 1);
        return layer;
    }

    // Counts direct children only: a picture hanging on a block is found by asking that block, not
    // the layer.
    static int childrenNamed(const engine::Node* node, const std::string& picture) {
        int count = 0;
        for (const engine::Node* child : node->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite && sprite->getPictureName() == picture) ++count;
        }
        return count;
    }

    // Compares with a tolerance, since the positions come out of float arithmetic. The (-100,
    // -100) answer for a missing cell is compared exactly instead.
    static void expectAt(const engine::Vec2& actual, const engine::Vec2& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    }
};

TEST_F(CellLayerTest, NineCellsFitTheDesignWidth) {
    GameMapLayer* layer = build();
    EXPECT_FLOAT_EQ(layer->getCellScale(), kScale);
    EXPECT_EQ(layer->getAllBlocks().size(), 81u);
    expectAt(layer->getPosWithLineRow(4, 4), kCentre);
    // Lines count downwards and rows from left to right, while y grows upwards. So (2, 7) lies
    // three steps right of the centre and two above it.
    expectAt(layer->getPosWithLineRow(0, 0), kCentre + engine::Vec2(-4 * kStep, 4 * kStep));
    expectAt(layer->getPosWithLineRow(8, 8), kCentre + engine::Vec2(4 * kStep, -4 * kStep));
    expectAt(layer->getPosWithLineRow(2, 7), kCentre + engine::Vec2(3 * kStep, 2 * kStep));
    // Half a step beyond the outer centres gives the board's edges: 4.5 steps are 352 points, so
    // 360 - 352 = 8 and 360 + 352 = 712.
    const float left = layer->getPosWithLineRow(0, 0).x - kStep / 2;
    const float right = layer->getPosWithLineRow(0, 8).x + kStep / 2;
    EXPECT_NEAR(left, 8, 1e-3);
    EXPECT_NEAR(right, 712, 1e-3);
    EXPECT_FLOAT_EQ(layer->getCubeBlockWithLineRow(3, 3)->getScaleX(), kScale);
    EXPECT_EQ(childrenNamed(layer, "game/gamebg.png"), 1);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(layer->getChildren().front())->getPictureName(), "game/gamebg.png");
}

TEST_F(CellLayerTest, CollectableLevelsShiftTheBoardByHalfACellFrame) {
    struct Case {
        int right, up;
        engine::Vec2 shift;
    } cases[] = {{1, 0, {kCell / 2, 0}}, {0, 1, {0, kCell / 2}}, {1, 1, {kCell / 2, kCell / 2}}};
    for (const Case& c : cases) {
        setCollectables(c.right, c.up, "");
        GameMapLayer* layer = build();
        // The shift is 40 points, half of the unscaled cell, and not half a step (about 39.11).
        expectAt(layer->getPosWithLineRow(4, 4), kCentre + c.shift);
        expectAt(layer->getPosWithLineRow(0, 8), kCentre + engine::Vec2(4 * kStep, 4 * kStep) + c.shift);
    }
}

TEST_F(CellLayerTest, HolesAndColumnQueries) {
    // Row 2 has no cell at all; row 5 has cells on lines 3 and 6 only.
    std::map<int, std::string> cells;
    for (int line = 0; line < 9; ++line) cells[at(line, 2)] = "0";
    for (int line = 0; line < 9; ++line) {
        if (line != 3 && line != 6) cells[at(line, 5)] = "0";
    }
    setCellMap(grid(cells));
    GameMapLayer* layer = build();
    EXPECT_FALSE(layer->isCubeBlockExist(4, 2));
    EXPECT_EQ(layer->getCubeBlockWithLineRow(4, 2), nullptr);
    EXPECT_EQ(layer->getPosWithLineRow(4, 2), engine::Vec2(-100, -100));
    EXPECT_EQ(layer->getPosWithLineRow(9, 0), engine::Vec2(-100, -100));
    EXPECT_EQ(layer->getPosWithLineRow(-1, 3), engine::Vec2(-100, -100));
    EXPECT_EQ(layer->getLowestLineNumWithRow(2), -1);
    EXPECT_EQ(layer->getLowestBlockWithRow(2), nullptr);
    // A row without cells answers one past the board at either end: 9 for the highest line, -1 for
    // the lowest.
    EXPECT_EQ(layer->getHighestLineNumWithRow(2), 9);
    EXPECT_EQ(layer->getLowestLineNumWithRow(5), 6);
    EXPECT_EQ(layer->getHighestLineNumWithRow(5), 3);
    EXPECT_EQ(layer->getLowestBlockWithRow(5), layer->getCubeBlockWithLineRow(6, 5));
    EXPECT_EQ(layer->getLowestLineNumWithRow(9), -1);

    // Type 0 with a null block means no way on: (4, 5), directly below, is a hole.
    const NEXTBLOCKSTR down = layer->getNextDownBlockWithLineRow(3, 5);
    EXPECT_EQ(down.type, 0);
    EXPECT_EQ(down.block, nullptr);
    // Sideways steps go diagonally down, so these two look at (4, 2) and (4, 5), both holes.
    EXPECT_EQ(layer->getNextLeftBlockWithLineRow(3, 3).type, 0);
    EXPECT_EQ(layer->getNextRightBlockWithLineRow(3, 4).type, 0);
    const NEXTBLOCKSTR right = layer->getNextRightBlockWithLineRow(5, 4);
    EXPECT_EQ(right.type, MOVESTEP_DOWN_RIGHT);
    EXPECT_EQ(right.block, layer->getCubeBlockWithLineRow(6, 5));
    const NEXTBLOCKSTR slide = layer->getNextLeftBlockWithLineRow(2, 7);
    EXPECT_EQ(slide.type, MOVESTEP_DOWN_LEFT);
    EXPECT_TRUE(slide.block->isLineRowHere(3, 6));
    const NEXTBLOCKSTR fall = layer->getNextDownBlockWithLineRow(0, 0);
    EXPECT_EQ(fall.type, MOVESTEP_DOWN);
    EXPECT_TRUE(fall.block->isLineRowHere(1, 0));
    EXPECT_EQ(layer->getNextDownBlockWithLineRow(8, 0).type, 0);
}

TEST_F(CellLayerTest, EmptyMapHasNoCells) {
    setCellMap(grid({}, "0"));
    GameMapLayer* layer = build();
    EXPECT_TRUE(layer->getAllBlocks().empty());
    setCellMap("");
    EXPECT_TRUE(build()->getAllBlocks().empty());
}

TEST_F(CellLayerTest, BordersFollowTheEdgeOfTheBoard) {
    // Two cells side by side on line 4 and one below the left one.
    std::map<int, std::string> cells{{at(4, 3), "1"}, {at(4, 4), "1"}, {at(5, 3), "1"}};
    // With "0" as the fill, every position not listed is a hole, so all outer sides of the three
    // cells are exposed.
    setCellMap(grid(cells, "0"));
    GameMapLayer* layer = build();
    const CubeBlock* topLeft = layer->getCubeBlockWithLineRow(4, 3);
    // The vectors are compared in order: left, right, top, bottom, with sides that touch a cell
    // left out.
    EXPECT_EQ(topLeft->getBorderSides(), (std::vector<BORDERSIDE>{BORDER_LEFT, BORDER_TOP}));
    EXPECT_EQ(layer->getCubeBlockWithLineRow(4, 4)->getBorderSides(),
              (std::vector<BORDERSIDE>{BORDER_RIGHT, BORDER_TOP, BORDER_BOTTOM}));
    EXPECT_EQ(layer->getCubeBlockWithLineRow(5, 3)->getBorderSides(),
              (std::vector<BORDERSIDE>{BORDER_LEFT, BORDER_RIGHT, BORDER_BOTTOM}));
    // One edge picture for each of the two exposed sides.
    EXPECT_EQ(childrenNamed(topLeft, "game/gezibg1.png"), 2);
    // One outer corner at the top left.
    EXPECT_EQ(childrenNamed(topLeft, "game/gezibg2.png"), 1);
    // (5, 3): bottom-left and bottom-right outer corners; its top-right diagonal is a cell.
    EXPECT_EQ(childrenNamed(layer->getCubeBlockWithLineRow(5, 3), "game/gezibg2.png"), 2);
}

TEST_F(CellLayerTest, ExitMarkersHangUnderTheLowestCells) {
    std::map<int, std::string> cells{{at(8, 0), "0"}, {at(7, 0), "0"}, {at(8, 4), "0"}};
    for (int line = 0; line < 9; ++line) cells[at(line, 6)] = "0";
    setCellMap(grid(cells));
    // The list counts rows from 1, so it names rows 0, 8, 6 and 4. Row 6 has no cells and gets no
    // marker, which leaves three.
    setCollectables(0, 0, "1;9;7;5");
    GameMapLayer* layer = build();
    int markers = 0;
    for (const CubeBlock* block : layer->getAllBlocks()) markers += childrenNamed(block, "game/gezibg3.png");
    EXPECT_EQ(markers, 3);
    EXPECT_EQ(childrenNamed(layer->getCubeBlockWithLineRow(6, 0), "game/gezibg3.png"), 1);
    EXPECT_EQ(childrenNamed(layer->getCubeBlockWithLineRow(8, 8), "game/gezibg3.png"), 1);
    EXPECT_EQ(childrenNamed(layer->getCubeBlockWithLineRow(7, 4), "game/gezibg3.png"), 1);
}

TEST_F(CellLayerTest, TopTypeSearch) {
    setCellMap(grid({{at(2, 2), "1;5"}, {at(3, 3), "5;1"}}));
    GameMapLayer* layer = build();
    EXPECT_TRUE(layer->containsBlockWithType(static_cast<CUBEBLOCKKIND>(2)));
    EXPECT_TRUE(layer->containsBlockWithType(CUBEBLOCK_ICE));
    EXPECT_FALSE(layer->containsBlockWithType(CUBEBLOCK_RAIL));
}

TEST_F(CellLayerTest, FacadeAnswersFromTheCellLayer) {
    GameMapHandler* map = GameMapHandler::getInstance();
    // Without a layer the facade gives the same answers as for a missing cell or an empty row, so
    // these checks must come before setMapLayers.
    EXPECT_EQ(map->getPosWithLineRow(4, 4), engine::Vec2(-100, -100));
    EXPECT_FALSE(map->isCubeBlockExist(4, 4));
    EXPECT_EQ(map->getLowestLineNumWithRow(0), -1);
    EXPECT_EQ(map->getHighestLineNumWithRow(0), 9);
    setCellMap(grid({{at(0, 1), "0"}}));
    GameMapLayer* layer = build();
    map->setMapLayers(layer, nullptr, nullptr);
    expectAt(map->getPosWithLineRow(4, 4), kCentre);
    EXPECT_EQ(map->getCubeBlockWithLineRow(4, 4), layer->getCubeBlockWithLineRow(4, 4));
    EXPECT_EQ(map->getHighestLineNumWithRow(1), 1);
    EXPECT_EQ(map->getLowestLineNumWithRow(1), 8);
}

}  // namespace
