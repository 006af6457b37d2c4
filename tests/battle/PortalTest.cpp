/*
 * Tests how portal cells of a level grid become portal pieces, and how the portal handler answers
 * where a link leads. A cell holds an up part and a down part split by a semicolon, each written
 * as line:row:picture and counted from 1, while the code counts from 0. A "1-" in front marks a
 * first exit. Tests write the grid, build the layers and read the pieces directly or through the
 * handler, where (-1, -1) means that there is no link.
 */
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/CubeCSM.h"
#include "battle/GameCSMHandler.h"
#include "battle/GameCSMLayer.h"
#include "battle/GameMapLayer.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace {

class PortalTest : public BattleFixture {
protected:
    // Cells not named get "0", which makes no portal. The grid is set before the layer that reads
    // it is created, and the map is built first so that the cells exist. The handler answers from
    // the layer only after setCSMLayers, so tests that call the handler rely on this last step.
    GameCSMLayer* buildPortals(const std::map<int, std::string>& cells) {
        setPortals(grid(cells, "0"));
        buildMapLayers();
        GameCSMLayer* layer = GameCSMLayer::create(kLevel);
        scene()->addChild(layer, 0, 5);
        GameCSMHandler::getInstance()->setCSMLayers(layer);
        return layer;
    }

    // Comparing line and row apart lets a failure show which of the two is wrong.
    static void expectCell(const CUBELINEROWDATA& actual, int line, int row) {
        EXPECT_EQ(actual.line, line);
        EXPECT_EQ(actual.row, row);
    }
};

TEST_F(PortalTest, FirstExitWithBothLinks) {
    GameCSMLayer* layer = buildPortals({{at(0, 2), "1-3:4:88;9:2:89"}});
    ASSERT_EQ(layer->getAllCSM().size(), 1u);
    const CubeCSM* portal = layer->getAllCSM()[0];
    EXPECT_TRUE(portal->isLineRowHere(0, 2));
    EXPECT_TRUE(portal->isFirstUpCSMHere());
    EXPECT_TRUE(portal->isUpCSMHere());
    // Linked cells lose one on each number: "3:4" becomes (2, 3), and "9:2" becomes (8, 1).
    expectCell(portal->getUpCSM(), 2, 3);
    expectCell(portal->getDownCSM(), 8, 1);
    EXPECT_EQ(portal->getPosition(), cells_->getPosWithLineRow(0, 2));
    EXPECT_FLOAT_EQ(portal->getScaleX(), 1.0f);
    ASSERT_NE(portal->getUpPicture(), nullptr);
    EXPECT_EQ(portal->getUpPicture()->getPictureName(), "game/csm_exit_0.png");
    // The exit picture sits 40 above the cell's centre and the entrance picture 40 below it, which
    // puts them on the top and bottom edges of a cell 80 high.
    EXPECT_EQ(portal->getUpPicture()->getPosition(), engine::Vec2(0, 40));
    ASSERT_NE(portal->getDownPicture(), nullptr);
    EXPECT_EQ(portal->getDownPicture()->getPictureName(), "game/csm_entrance_0.png");
    EXPECT_EQ(portal->getDownPicture()->getPosition(), engine::Vec2(0, -40));

    GameCSMHandler* portals = GameCSMHandler::getInstance();
    expectCell(portals->getTopCSMWithLineRow(0, 2), 2, 3);
    expectCell(portals->getBottomCSMWithLineRow(0, 2), 8, 1);
    expectCell(portals->getTopCSMWithLineRow(0, 3), -1, -1);
    ASSERT_EQ(portals->getAllFirstUpCSM().size(), 1u);
    expectCell(portals->getAllFirstUpCSM()[0], 0, 2);
}

// "0:0" turns into (-1, -1), the same value as no link, yet the picture is still made. So
// isUpCSMHere can be true while the handler finds nowhere to go, and code that follows a link must
// check the cell it gets.
TEST_F(PortalTest, ZeroLineAndRowIsAPictureWithoutALink) {
    GameCSMLayer* layer = buildPortals({{at(3, 3), "0:0:88;5:5:89"}});
    ASSERT_EQ(layer->getAllCSM().size(), 1u);
    const CubeCSM* portal = layer->getAllCSM()[0];
    EXPECT_FALSE(portal->isFirstUpCSMHere());
    EXPECT_TRUE(portal->isUpCSMHere());
    EXPECT_NE(portal->getUpPicture(), nullptr);
    expectCell(GameCSMHandler::getInstance()->getTopCSMWithLineRow(3, 3), -1, -1);
    expectCell(GameCSMHandler::getInstance()->getBottomCSMWithLineRow(3, 3), 4, 4);
    EXPECT_TRUE(GameCSMHandler::getInstance()->getAllFirstUpCSM().empty());
}

TEST_F(PortalTest, OnlyCellsWithTwoPartsArePortals) {
    GameCSMLayer* layer = buildPortals({
        {at(0, 0), "3:4:88"},
        {at(0, 1), "1-3:4:88"},
        {at(0, 2), "2-1:1:88;2:2:89"},  // a prefix other than 1 is no first exit
        {at(0, 3), "3:4;9:2:89"},       // a side without three numbers
        {at(0, 4), "1"},
    });
    // Of the five cells, just (0, 2) has two parts with three numbers each. Its prefix 2 does not
    // spoil the portal; it merely leaves it out of the first exits.
    ASSERT_EQ(layer->getAllCSM().size(), 1u);
    EXPECT_TRUE(layer->getAllCSM()[0]->isLineRowHere(0, 2));
    EXPECT_FALSE(layer->getAllCSM()[0]->isFirstUpCSMHere());
}

// The exits come back by line, (0, 7) before (5, 1), although the test names them the other way
// round. The portal at (2, 2) has no prefix and is left out.
TEST_F(PortalTest, FirstExitsInLayerOrder) {
    buildPortals({{at(5, 1), "1-1:1:88;2:2:89"}, {at(0, 7), "1-1:1:88;2:2:89"}, {at(2, 2), "1:1:88;2:2:89"}});
    const std::vector<CUBELINEROWDATA> firsts = GameCSMHandler::getInstance()->getAllFirstUpCSM();
    ASSERT_EQ(firsts.size(), 2u);
    expectCell(firsts[0], 0, 7);
    expectCell(firsts[1], 5, 1);
}

TEST_F(PortalTest, PictureLoopRunsInWholeSeconds) {
    // Exit pictures take 2.7 s in the table: a loop of 2.0 s, 0.25 s per frame.
    const CubeCSM* portal = buildPortals({{at(4, 4), "3:4:88;9:2:89"}})->getAllCSM()[0];
    // 0.76 / 0.25 is just over 3, so picture 3 shows, and the extra hundredth keeps the check off
    // the moment of change. Two more seconds are one whole loop and must end on the same picture;
    // a loop of 2.7 s would not.
    stepSeconds(0.76);
    EXPECT_EQ(portal->getUpPicture()->getPictureName(), "game/csm_exit_3.png");
    stepSeconds(2.0);
    EXPECT_EQ(portal->getUpPicture()->getPictureName(), "game/csm_exit_3.png");
    // Entrance pictures take 0.5 s, less than a second: they stay still.
    EXPECT_EQ(portal->getDownPicture()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(portal->getDownPicture()->getPictureName(), "game/csm_entrance_0.png");
}

TEST_F(PortalTest, NoPortalsAnswerNothing) {
    // The handler is asked in two states: first with no layer set, then with a layer that holds no
    // portals. An empty grid text must also give an empty layer rather than fail.
    GameCSMHandler* portals = GameCSMHandler::getInstance();
    expectCell(portals->getTopCSMWithLineRow(1, 1), -1, -1);
    EXPECT_TRUE(portals->getAllFirstUpCSM().empty());
    GameCSMLayer* layer = buildPortals({});
    EXPECT_TRUE(layer->getAllCSM().empty());
    expectCell(portals->getBottomCSMWithLineRow(1, 1), -1, -1);
    setPortals("");
    EXPECT_TRUE(GameCSMLayer::create(kLevel)->getAllCSM().empty());
}

// Feeds a portal by hand, without a grid or a layer, and fills just the up side. The untouched
// down fields must come out as no link and no picture, while up (2, 2) becomes (1, 1).
TEST_F(PortalTest, MissingSideKeepsNoLink) {
    CubeCSM* portal = CubeCSM::create(2.0f);
    LevelCell::CPCSMDATASTR data;
    data.upLine = 2;
    data.upRow = 2;
    data.upItemId = kExitPic;
    portal->setCSMData(data);
    EXPECT_TRUE(portal->isUpCSMHere());
    expectCell(portal->getUpCSM(), 1, 1);
    expectCell(portal->getDownCSM(), -1, -1);
    EXPECT_EQ(portal->getDownPicture(), nullptr);
}

}  // namespace
