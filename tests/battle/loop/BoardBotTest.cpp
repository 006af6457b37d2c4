#include <gtest/gtest.h>

#include "app/ResourceConfig.h"
#include "battle/GameMenuLayer.h"
#include "battle/GameScene.h"
#include "data/DataModelOperater.h"
#include "data/LevelGridModels.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Random48.h"
#include "support/battle/BoardBot.h"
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
