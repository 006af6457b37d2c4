#include <gtest/gtest.h>

#include "app/ResourceConfig.h"
#include "battle/GameBuffHandler.h"
#include "battle/GameMenuLayer.h"
#include "battle/GameScene.h"
#include "battle/NewbieGuideMgr.h"
#include "data/DataModelOperater.h"
#include "data/LevelGridModels.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/services/Random48.h"
#include "support/battle/BoardBot.h"
#include "support/battle/GuideSteps.h"
#include "support/engine/AppFixture.h"

namespace {

class BoardBotTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        DataModelOperater::getInstance()->initAllDataModel();
        ResourceConfig::getInstance()->bindAllPlistFile();
    }

    // One level's battle scene with the given seed; answers the summary line.
    std::string playLevel(int level, long seed) {
        engine::Random48::seed(seed);
        GameScene* scene = GameScene::create(level);
        if (!scene || !scene->getBoard()) {
            ADD_FAILURE() << "level " << level << " has no board";
            return "";
        }
        engine::Director::getInstance()->replaceScene(scene);
        BoardBot bot(scene, level);
        const BoardAutoPlayer::Result result = bot.play();
        EXPECT_TRUE(result.ended) << "level " << level << " hit the frame cap";
        EXPECT_GT(result.moves, 0) << "level " << level;
        // A timed level ends on its clock; the others when the goal is won or the moves are used up.
        GameMenuLayer* display = scene->getMenuLayer();
        if (display->getGoalKind() == 2) {
            EXPECT_EQ(display->getTimeLeft(), 0u) << "level " << level;
        } else {
            EXPECT_TRUE(result.won || display->getStepNum() == 0) << "level " << level;
        }
        EXPECT_EQ(result.won, display->getOutcome().won);
        const std::string summary = bot.summary(seed);
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        step();
        return summary;
    }
};

// The cells that show a buff now.
std::vector<int> buffCells() {
    std::vector<int> cells;
    for (int i = 0; i < kBoardCells; ++i) {
        if (GameBuffHandler::getInstance()->getCubeBuff(i / kBoardSize, i % kBoardSize)) cells.push_back(i);
    }
    return cells;
}

}  // namespace

TEST_F(BoardBotTest, FinishesEveryShippedLevel) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    const auto& levels = CheckPointInitData::getInstance()->getAllData();
    ASSERT_FALSE(levels.empty());
    for (const auto& entry : levels) {
        SCOPED_TRACE("level " + std::to_string(entry.first));
        playLevel(entry.first, 7);
    }
}

TEST_F(BoardBotTest, SameSeedPlaysTheSameGame) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    const std::string first = playLevel(3, 42);
    const std::string second = playLevel(3, 42);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("level 3 seed 42 score "), std::string::npos);
    EXPECT_NE(first.find(" result "), std::string::npos);
}

// Level 1's tutorial guides one swap (step 10) and then shows its message (step 11): the bot makes
// the guided swap, closes the message with its next touch and ends the level.
TEST_F(BoardBotTest, PlaysLevelOnesTutorialOnAFreshSave) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    UserDataModel::getInstance()->reset();
    GuideSteps::useShipped();
    playLevel(1, 7);
    EXPECT_EQ(UserDataModel::getInstance()->getUserData().step, 12);
    EXPECT_FALSE(NewbieGuideMgr::Instance()->getCanJumpStep());
}

// A step whose hole holds no cube allows no swap: the bot skips it, and the level goes on.
TEST_F(BoardBotTest, SkipsAStepThatAllowsNoSwap) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    UserDataModel::getInstance()->reset();
    NewbieElem nowhere = GuideSteps::row(10, 2, 1, 1);
    nowhere.jumpOverBtn = 1;
    nowhere.param1 = "5,5;1";
    nowhere.param3 = "5,5|6,6";
    GuideSteps::use({nowhere, GuideSteps::row(11, 4, 3)});
    playLevel(1, 7);
    EXPECT_TRUE(NewbieGuideMgr::Instance()->getCanJumpStep());
    EXPECT_EQ(UserDataModel::getInstance()->getUserData().step, 12);
}

// Level 18's black furballs jump at the end of every move they were not hit in; the board carries
// the jumps out on the drain after that end. The bot drags its next swap only on the board the
// jumps leave, so a blast it aims at a furball finds the furball there.
TEST_F(BoardBotTest, DragsOnlyOnceTheFurballsHaveJumped) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::Random48::seed(10);
    GameScene* scene = GameScene::create(18);
    ASSERT_TRUE(scene && scene->getBoard());
    engine::Director::getInstance()->replaceScene(scene);
    BoardAutoPlayer player(scene->getBoard(), scene->getMenuLayer());
    AutoPlayFrameStepper frames;
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    int drags = 0;
    for (long frame = 0; frame < AutoPlayFrameStepper::kFrameCap && !player.isOver() && drags < 8; ++frame) {
        player.beforeFrame();
        const bool dragged = input->queuedEventCount() > 0;
        const std::vector<int> before = buffCells();
        frames.step();
        if (!dragged) continue;
        ++drags;
        EXPECT_EQ(buffCells(), before) << "drag " << drags;
    }
    EXPECT_EQ(drags, 8);
}
