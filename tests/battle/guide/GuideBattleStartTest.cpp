/*
 * Starts a battle with a single tutorial row in place and checks that the battle itself brings the
 * step up, with no call from the test.
 */
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "battle/GameScene.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/DataModelOperater.h"
#include "engine/core/Director.h"
#include "support/battle/GuideSteps.h"

namespace {

using GuideBattleStart = GuideFixture;

// The display asks for the level's step once its goal banner has gone.
TEST_F(GuideBattleStart, TheLevelsStepFollowsTheGoalBanner) {
    DataModelOperater::getInstance()->initAllDataModel();
    useSteps({GuideSteps::row(10, 4, 3)});
    GameScene* battle = GameScene::create(1);
    ASSERT_NE(battle, nullptr);
    engine::Director::getInstance()->replaceScene(battle);
    // The two waits enclose the banner's end: no step at 1.5 s, the step at 4 s.
    stepSeconds(1.5);
    EXPECT_EQ(onScreen(), nullptr) << "the banner is still up";
    stepSeconds(2.5);
    ASSERT_NE(onScreen(), nullptr);
    EXPECT_EQ(onScreen()->getStep(), 10);
    EXPECT_EQ(storedStep(), 10);
}

}  // namespace
