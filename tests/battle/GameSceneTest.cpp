#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/ResourceConfig.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/BattleItemBtn.h"
#include "battle/CubeBlock.h"
#include "battle/CubeSprite.h"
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
#include "data/ItemDropDataModel.h"
#include "data/LevelGridModels.h"
#include "data/WanDouLiHeModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/Button.h"
#include "support/battle/FakeGameMenu.h"
#include "support/engine/AppFixture.h"

namespace {

// The first tutorial step of level 2: level 1's steps are done.
constexpr int kPastLevelOneTutorial = 20;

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

// Through the whole scene: the hammer chosen on the strip strikes a touched cube, which the board
// clears, and the strip books the owned hammer; a gift box's item reaches its button.
TEST_F(GameSceneTest, AnItemChosenOnTheStripActsOnTheBoardAndIsBooked) {
    UserDataModel::getInstance()->reset();
    // A player past level 1's tutorial, whose guided swap would take the touches.
    UserDataModel::getInstance()->getUserData().step = kPastLevelOneTutorial;
    Package* bag = UserDataModel::getInstance()->getPackage();
    bag->addItem(501, 1);
    WANDOULIHEDATASTR gift;
    gift.checkpointId = 1;
    gift.lihe_daoju = 502;
    WanDouLiHeModel::getInstance()->setData({gift});
    for (const char* name : {"animation/cube0_12.png", "animation/cube0_13.png"})
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create("animation/strip_test.png", engine::Rect(0, 0, 100, 100)), name);
    GameScene* battle = enterBattle(1);
    stepSeconds(5);
    GameLayer* board = battle->getBoard();
    GameMenuLayer* menu = battle->getMenuLayer();
    ASSERT_TRUE(board->isStable());
    ASSERT_NE(menu->getBattleBtn(501), nullptr);

    tapNode(menu->getBattleBtn(501)->getButton());
    EXPECT_EQ(board->getItemMode(), 501);
    const int waves = board->getTotalWaves();
    tap(board->convertToWorldSpace(board->getPositionLineRow(4, 4)));
    EXPECT_EQ(board->getItemMode(), -1);
    EXPECT_EQ(board->getTotalWaves(), waves + 1);
    EXPECT_EQ(bag->getItemNum(501), 0u);
    EXPECT_EQ(menu->getBattleBtn(501)->getUsed(), 1);

    NotificationCenterExtra::getInstance()->postNotification(board->getCubeWithLineRow(0, 0), ObserverName::ONLIHE_DISMISS_INGAME);
    EXPECT_EQ(menu->getBattleBtn(502)->getExtra(), 1);
}

// A level of our own over the shipped tables (cube score 20, ice 101 worth 100, rail 120,
// portal pictures 130 to 132), played through the battle scene's real cell, ice, buff and portal
// layers. Cubes are written as in the other board tests: a to f the colours 200 to 205, "." none.
class BattleSceneMoveTest : public GameSceneTest {
protected:
    static constexpr int kOwnLevel = 901;

    void TearDown() override {
        DataModelOperater::getInstance()->initAllDataModel();
        GameSceneTest::TearDown();
    }

    static std::string grid(const std::map<int, std::string>& cells, const std::string& fill) {
        std::string text;
        for (int index = 0; index < 81; ++index) {
            auto found = cells.find(index);
            text += (index ? "|" : "") + (found == cells.end() ? fill : found->second);
        }
        return text;
    }
    static int cell(int line, int row) { return line * 9 + row; }

    static std::string cubes(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            for (char c : line) {
                text += (text.empty() ? "" : "|") + (c == '.' ? std::string("0") : std::to_string(200 + c - 'a'));
            }
        }
        return text;
    }

    void drag(int line, int row, int toLine, int toRow) {
        GameLayer* board = battle->getBoard();
        touchBegan(board->convertToWorldSpace(board->getPositionLineRow(line, row)));
        step();
        touchMoved(board->convertToWorldSpace(board->getPositionLineRow(toLine, toRow)));
        step();
        touchEnded(board->convertToWorldSpace(board->getPositionLineRow(toLine, toRow)));
        stepSeconds(4);
    }

    CubeSprite* cubeAt(int line, int row) const { return battle->getBoard()->getCubeWithLineRow(line, row); }
    static int iceItemsAt(int line, int row) {
        const CubeBlock* stack = GameMapHandler::getInstance()->getBelowLayer()->getCubeBlockWithLineRow(line, row);
        return stack ? static_cast<int>(stack->getItems().size()) : 0;
    }

    FakeGameMenu menu;
    GameScene* battle = nullptr;
};

// Column 3 misses (3, 3) and (4, 3); a portal leads from (2, 3) to (5, 3) across them. A rail
// lies under (6, 3), ice under (6, 3) and (0, 0). The a run at (6, 2)-(6, 4) can be made from
// (7, 3), across the rail, or from (5, 3); the b cubes at the bottom right keep a move for later.
TEST_F(BattleSceneMoveTest, DraggedMoveBreaksTheIceAndCubesPassThePortal) {
    CheckPointDataModel::getInstance()->setData({{kOwnLevel, grid({{cell(3, 3), "0"}, {cell(4, 3), "0"}}, "1")}});
    CheckPointDataBelowModel::getInstance()->setData(
        {{kOwnLevel, grid({{cell(6, 3), "101"}, {cell(0, 0), "101"}}, "0")}});
    CheckPointDataAboveModel::getInstance()->setData({{kOwnLevel, grid({{cell(6, 3), "120-4"}}, "0")}});
    CheckPointCSMData::getInstance()->setData(
        {{kOwnLevel, grid({{cell(2, 3), "0:0:132;6:4:131"}, {cell(5, 3), "1-3:4:130;0:0:132"}}, "0")}});
    CheckPointBuffData::getInstance()->setData({{kOwnLevel, grid({}, "0")}});
    CheckPointInitData::getInstance()->setData({{kOwnLevel, cubes({"cdcdcdcdc", "efefefefe", "cdcdcdcdc", "efe.efefe",
                                                                   "cdc.cdcdc", "efeaefefe", "cdadadbbc", "efeaefefb",
                                                                   "cdcdcdcdc"})}});
    // The refill of rows 2, 3 and 4 (drop columns 2 to 4): b, a, b; nothing lines up with them.
    std::vector<ITEMDROPDATASTR> drops;
    for (int column = 1; column <= 8; ++column) {
        ITEMDROPDATASTR row;
        row.checkpointId = kOwnLevel;
        row.columnId = column;
        row.chance = ItemDropDataModel::parseChance(column == 3 ? "200:10" : "201:10");
        drops.push_back(row);
    }
    ItemDropDataModel::getInstance()->setData(drops);
    WanDouLiHeModel::getInstance()->setData({});

    battle = enterBattle(kOwnLevel);
    ASSERT_NE(battle, nullptr);
    GameLayer* board = battle->getBoard();
    board->setMenuLayer(&menu);
    stepSeconds(1);
    ASSERT_TRUE(board->isStable());
    ASSERT_EQ(iceItemsAt(6, 3), 1);
    CubeSprite* above = cubeAt(6, 3);
    CubeSprite* entering = cubeAt(2, 3);
    CubeSprite* belowRail = cubeAt(7, 3);

    // Across the rail: the cubes bump against it, and nothing else happens.
    drag(7, 3, 6, 3);
    int bumps = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls()) {
        if (call.op == "playEffect" && call.path == "sound/swapfun.mp3") ++bumps;
    }
    EXPECT_EQ(bumps, 1);
    EXPECT_EQ(cubeAt(7, 3), belowRail);
    EXPECT_EQ(cubeAt(6, 3), above);
    EXPECT_EQ(menu.cutCalls, 0);
    EXPECT_TRUE(menu.scoreAdds.empty());

    // From the portal's exit down: the run goes, the ice under its middle breaks, the cube
    // swapped up falls back to (6, 3), and the cube on the entrance comes out at the exit.
    drag(5, 3, 6, 3);
    EXPECT_EQ(menu.cutCalls, 1);
    EXPECT_EQ(board->getMovesMade(), 1);
    EXPECT_EQ(iceItemsAt(6, 3), 0);
    EXPECT_EQ(iceItemsAt(0, 0), 1);
    EXPECT_EQ(cubeAt(6, 3), above);
    EXPECT_EQ(cubeAt(5, 3), entering);
    EXPECT_EQ(cubeAt(7, 3), belowRail);
    ASSERT_NE(cubeAt(0, 3), nullptr);
    EXPECT_EQ(cubeAt(0, 3)->getCubeKind(), 200);
    // Two plain cubes of 20, and 20 + the ice's 100 x (wave 0 + 1) for the one on the ice.
    std::vector<int> scores = menu.scoreAdds;
    std::sort(scores.begin(), scores.end());
    EXPECT_EQ(scores, (std::vector<int>{20, 20, 120}));
}

}  // namespace

namespace {

// The hammer reaches a cell without a cube through the crate above it, which the battle's map
// layers hold and hand to the board as its item cells.
TEST_F(BattleSceneMoveTest, TheHammerHitsACrateOverAnEmptyCell) {
    CheckPointDataModel::getInstance()->setData({{kOwnLevel, grid({}, "1")}});
    CheckPointDataBelowModel::getInstance()->setData({{kOwnLevel, grid({}, "0")}});
    CheckPointDataAboveModel::getInstance()->setData({{kOwnLevel, grid({{cell(4, 4), "110"}}, "0")}});
    CheckPointCSMData::getInstance()->setData({{kOwnLevel, grid({}, "0")}});
    CheckPointBuffData::getInstance()->setData({{kOwnLevel, grid({}, "0")}});
    CheckPointInitData::getInstance()->setData({{kOwnLevel, cubes({"cdcdcdcdc", "efefefefe", "cdcdcdcdc", "efefefefe",
                                                                   "cdcd.dcdc", "efefefefe", "cdcdcdcdc", "efefefefe",
                                                                   "cdcdcdcdc"})}});
    WanDouLiHeModel::getInstance()->setData({});
    battle = enterBattle(kOwnLevel);
    GameLayer* board = battle->getBoard();
    board->setMenuLayer(&menu);
    stepSeconds(1);
    ASSERT_EQ(cubeAt(4, 4), nullptr);
    CubeBlock* crate = GameMapHandler::getInstance()->getBlockAbove(4, 4);
    ASSERT_NE(crate, nullptr);
    const std::size_t layers = crate->getItems().size();

    board->setItemMode(501);
    board->daojuUsedInCube(4, 4, 501);
    EXPECT_EQ(board->getItemMode(), -1);
    EXPECT_EQ(menu.itemUses, std::vector<bool>{true});
    stepSeconds(2);
    EXPECT_EQ(crate->getItems().size(), layers - 1);
}

}  // namespace
