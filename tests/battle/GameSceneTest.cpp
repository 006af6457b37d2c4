#include <gtest/gtest.h>

#include <vector>

#include "app/ResourceConfig.h"
#include "battle/GameBuffHandler.h"
#include "battle/GameCSMHandler.h"
#include "battle/GameCSMLayer.h"
#include "battle/GameMapBALayer.h"
#include "battle/GameMapHandler.h"
#include "battle/GameMapLayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/GameScene.h"
#include "battle/board/GameLayer.h"
#include "battle/buff/GameBuffLayer.h"
#include "data/DataModelOperater.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/engine/AppFixture.h"

namespace {

class GameSceneTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        DataModelOperater::getInstance()->initAllDataModel();
        ResourceConfig::getInstance()->bindAllPlistFile();
    }

    GameScene* enterBattle(int level) {
        GameScene* battle = GameScene::create(level);
        engine::Director::getInstance()->runWithScene(battle);
        return battle;
    }

    static std::vector<int> tags(const engine::Node* scene) {
        std::vector<int> out;
        for (const engine::Node* child : scene->getChildren()) out.push_back(child->getTag());
        return out;
    }
};

// Cells, ice below, the board, ice above, buffs, portals, the battle display and the effects layer,
// bottom to top.
const std::vector<int> kBattleTags = {1, 2, 7, 3, 4, 5, 8, 6};

TEST_F(GameSceneTest, StacksTheBattleLayersInDrawingOrderAndHandsThemToTheFacades) {
    GameScene* battle = enterBattle(1);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(tags(battle), kBattleTags);
    EXPECT_NE(battle->getBoard(), nullptr);
    EXPECT_EQ(static_cast<engine::Node*>(GameMapHandler::getInstance()->getMapLayer()), battle->getChildByTag(1));
    EXPECT_EQ(static_cast<engine::Node*>(GameMapHandler::getInstance()->getBelowLayer()), battle->getChildByTag(2));
    EXPECT_EQ(static_cast<engine::Node*>(GameMapHandler::getInstance()->getAboveLayer()), battle->getChildByTag(3));
    EXPECT_EQ(static_cast<engine::Node*>(GameBuffHandler::getInstance()->getBuffLayer()), battle->getChildByTag(4));
    EXPECT_EQ(static_cast<engine::Node*>(GameCSMHandler::getInstance()->getCSMLayer()), battle->getChildByTag(5));
}

TEST_F(GameSceneTest, RestartRebuildsTheLayersAndKeepsTheOpenDialog) {
    GameScene* battle = enterBattle(2);
    step();
    engine::Node* oldBoard = battle->getBoard();
    oldBoard->retain();  // so that its address cannot be reused by the new board
    engine::Node* dialog = engine::Node::create();
    battle->addChild(dialog, 0, 1000);

    battle->restartGame();
    EXPECT_EQ(battle->getChildByTag(1000), dialog);
    std::vector<int> expected = kBattleTags;
    expected.insert(expected.begin(), 1000);  // added before the rebuilt layers
    EXPECT_EQ(tags(battle), expected);
    EXPECT_NE(static_cast<engine::Node*>(battle->getBoard()), oldBoard);
    EXPECT_FALSE(oldBoard->isRunning());
    oldBoard->release();
    EXPECT_EQ(static_cast<engine::Node*>(GameMapHandler::getInstance()->getMapLayer()), battle->getChildByTag(1));
    EXPECT_EQ(static_cast<engine::Node*>(GameCSMHandler::getInstance()->getCSMLayer()), battle->getChildByTag(5));
    EXPECT_EQ(battle->getLevel(), 2);
    EXPECT_NE(battle->getMenuLayer(), nullptr);
    step(3);

    battle->nextGame();
    EXPECT_EQ(battle->getLevel(), 3);
    EXPECT_EQ(battle->getChildByTag(1000), dialog);
}

TEST_F(GameSceneTest, TheDisplayIsFoundUnderTag8AndOnlyThere) {
    GameScene* battle = enterBattle(1);
    ASSERT_NE(battle->getMenuLayer(), nullptr);
    EXPECT_EQ(static_cast<engine::Node*>(battle->getMenuLayer()), battle->getChildByTag(8));
    battle->getChildByTag(8)->removeFromParent();
    EXPECT_EQ(battle->getMenuLayer(), nullptr);
    battle->addChild(engine::Node::create(), 0, 8);
    EXPECT_EQ(battle->getMenuLayer(), nullptr);
}

TEST_F(GameSceneTest, LeavingTheBattleLetsTheFacadesGo) {
    enterBattle(1);
    step();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    step();
    EXPECT_EQ(GameMapHandler::getInstance()->getMapLayer(), nullptr);
    EXPECT_EQ(GameBuffHandler::getInstance()->getBuffLayer(), nullptr);
    EXPECT_EQ(GameCSMHandler::getInstance()->getCSMLayer(), nullptr);
}

}  // namespace
