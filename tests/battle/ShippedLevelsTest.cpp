/*
 * Runs the shipped level tables through the same classes the game board uses and checks that
 * nothing in them is unknown or leads nowhere. One test builds the cells, both ice layers and the
 * portals of each level in turn; the other makes a cube for each choice in the starting grids. The
 * layers find each other through the handler singletons, so they are registered in order and
 * cleared before the next level. Traces name the level and the cell or cube, because one failure
 * among so many entries would otherwise be hard to place.
 */
#include <string>
#include <vector>

#include "base/ToolFunc.h"
#include "battle/BattleFixture.h"
#include "battle/CubeBlock.h"
#include "battle/CubeCSM.h"
#include "battle/CubeSprite.h"
#include "battle/GameCSMLayer.h"
#include "battle/GameMapBALayer.h"
#include "battle/GameMapHandler.h"
#include "battle/GameMapLayer.h"
#include "data/DataModelOperater.h"
#include "data/LevelCell.h"
#include "data/LevelGridModels.h"
#include "engine/core/Scene.h"

namespace {

// Every level of the shipped tables builds its board pieces with pictures from the game sheets.
class ShippedLevelsTest : public BattleFixture {
protected:
    // The tables are loaded after the base set-up, so the tests read the shipped data and not what
    // the base fixture may have prepared.
    void SetUp() override {
        BattleFixture::SetUp();
        DataModelOperater::getInstance()->initAllDataModel();
    }

    // A type of -1 or a missing picture means that the item's id was not found in the tables or
    // the picture sheets. Stacks without items pass, since plain cells have none.
    static void expectItemsKnown(const std::vector<CubeBlock*>& blocks, int level) {
        for (const CubeBlock* block : blocks) {
            for (const ITEMSTR& item : block->getItems()) {
                SCOPED_TRACE("level " + std::to_string(level) + " cell " + std::to_string(block->getLineNum()) + "," +
                             std::to_string(block->getRowNum()) + " item " + std::to_string(item.id));
                EXPECT_NE(item.type, -1);
                EXPECT_NE(item.picture, nullptr);
            }
        }
    }
};

TEST_F(ShippedLevelsTest, EveryLevelBuildsItsCellsIceRailsAndPortals) {
    const auto& levels = CheckPointDataModel::getInstance()->getAllData();
    // Without this stop, an empty table would skip the loop and the test would pass without
    // checking a level.
    ASSERT_FALSE(levels.empty());
    for (const auto& entry : levels) {
        const int level = entry.first;
        SCOPED_TRACE("level " + std::to_string(level));
        GameMapLayer* cells = GameMapLayer::create(level, MAPDATA_CELLS);
        scene()->addChild(cells);
        // The cells are registered alone first, so that the ice layers and portals created next
        // can look up cell positions through the handler. The second call adds the ice once it
        // exists.
        GameMapHandler::getInstance()->setMapLayers(cells, nullptr, nullptr);
        GameMapBALayer* below = GameMapBALayer::create(level, MAPDATA_ICE_BELOW);
        GameMapBALayer* above = GameMapBALayer::create(level, MAPDATA_ICE_ABOVE);
        scene()->addChild(below);
        scene()->addChild(above);
        GameMapHandler::getInstance()->setMapLayers(cells, below, above);
        GameCSMLayer* portals = GameCSMLayer::create(level);
        scene()->addChild(portals);

        EXPECT_FALSE(cells->getAllBlocks().empty());
        expectItemsKnown(cells->getAllBlocks(), level);
        expectItemsKnown(below->getAllBlocks(), level);
        expectItemsKnown(above->getAllBlocks(), level);
        for (const CubeBlock* block : above->getAllBlocks()) {
            // Ice over a hole would be placed off the board and never be seen, so each stack above
            // the cubes must have a cell under it.
            EXPECT_TRUE(cells->isCubeBlockExist(block->getLineNum(), block->getRowNum()));
        }
        for (const CubeCSM* portal : portals->getAllCSM()) {
            EXPECT_NE(portal->getUpPicture(), nullptr);
            EXPECT_NE(portal->getDownPicture(), nullptr);
            for (const CUBELINEROWDATA& link : {portal->getUpCSM(), portal->getDownCSM()}) {
                // (-1, -1) is a side with a picture but no link, which is allowed. A link with
                // just one number missing is not skipped and has to pass the cell check.
                if (link.line == -1 && link.row == -1) continue;
                EXPECT_TRUE(cells->isCubeBlockExist(link.line, link.row)) << link.line << "," << link.row;
            }
        }
        scene()->removeAllChildren();
        // The layers have just left the scene, so the handler must let go of them before the next
        // level is built.
        GameMapHandler::getInstance()->setMapLayers(nullptr, nullptr, nullptr);
    }
}

TEST_F(ShippedLevelsTest, EveryInitialCubeHasItsPicture) {
    for (const auto& entry : CheckPointInitData::getInstance()->getAllData()) {
        for (const std::string& cell : LevelCell::cellsOf(entry.second)) {
            if (cell.empty() || LevelCell::isEmpty(cell)) continue;
            // A starting cell may offer several cubes split by colons, one of which is to be used.
            // "200:201" is therefore tested as two cubes, so that a bad choice cannot hide behind
            // a good one.
            for (const std::string& choice : ToolFunc::getVecFromString(cell, ":")) {
                SCOPED_TRACE("level " + std::to_string(entry.first) + " cube " + choice);
                const LevelCell::InitCube wanted = LevelCell::initCube(choice);
                CubeSprite* cube = CubeSprite::create(1.0f);
                cube->setCubeData(wanted.kind, wanted.status);
                EXPECT_NE(cube->getPicture(), nullptr);
                EXPECT_NE(cube->getCubeType(), -1);
            }
        }
    }
}

}  // namespace
