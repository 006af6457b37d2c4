/*
 * Loads the game's real data tables and builds the cells and buffs of every level that has buff
 * data. Each position with buffs must lie on an existing cell and hold only ids the buff table
 * knows.
 */
#include "battle/buff/BuffFixture.h"

#include "battle/GameMapHandler.h"
#include "battle/GameMapLayer.h"
#include "battle/buff/CubeBuff.h"
#include "battle/buff/GameBuffLayer.h"
#include "data/DataModelOperater.h"
#include "data/LevelGridModels.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

class ShippedBuffsTest : public BuffFixture {
protected:
    void SetUp() override {
        BuffFixture::SetUp();
        DataModelOperater::getInstance()->initAllDataModel();
    }
};

TEST_F(ShippedBuffsTest, EveryLevelPutsKnownBuffsOnItsCells) {
    const auto& levels = CheckPointBuffData::getInstance()->getAllData();
    ASSERT_FALSE(levels.empty());
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    int buffs = 0;
    for (const auto& entry : levels) {
        const int level = entry.first;
        SCOPED_TRACE("level " + std::to_string(level));
        GameMapLayer* cells = GameMapLayer::create(level, MAPDATA_CELLS);
        scene->addChild(cells);
        // The handler gets the level's cells before the buff layer is created, and is emptied at
        // the end of each round so that it keeps no pointer to a removed layer.
        GameMapHandler::getInstance()->setMapLayers(cells, nullptr, nullptr);
        GameBuffLayer* layer = GameBuffLayer::create(level);
        scene->addChild(layer);

        ASSERT_EQ(layer->getAllBuffs().size(), 81u);
        for (const CubeBuff* position : layer->getAllBuffs()) {
            if (position->getItems().empty()) continue;
            ++buffs;
            EXPECT_TRUE(cells->isCubeBlockExist(position->getLineNum(), position->getRowNum()))
                << position->getLineNum() << "," << position->getRowNum();
            // Type -1 marks an id without a row in the buff table.
            for (const BUFFSTR& item : position->getItems()) EXPECT_NE(item.type, -1) << item.id;
        }
        layer->removeFromParent();
        cells->removeFromParent();
        GameMapHandler::getInstance()->setMapLayers(nullptr, nullptr, nullptr);
    }
    // Guards against an empty pass: with no buffs at all, the checks in the loop would never run.
    EXPECT_GT(buffs, 0);
}

}  // namespace
