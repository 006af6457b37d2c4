#include <gtest/gtest.h>

#include <vector>

#include "HomeFixture.h"
#include "app/Controller.h"
#include "app/ScreenRegistry.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/GameScene.h"
#include "battle/NewbieGuideMgr.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Introspection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ListView.h"
#include "home/BarrierSelectorLayer.h"
#include "home/MainLayer.h"

namespace {

class StandInScreen : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(StandInScreen)
    const char* typeName() const override { return "StandInScreen"; }
};

class HomeStandIn : public BasicScene {
public:
    ENGINE_CREATE_FUNC(HomeStandIn)
    const char* typeName() const override { return "HomeStandIn"; }
};

using HomeMapEntry = HomeFixture;

TEST_F(HomeMapEntry, TheTutorialIsAskedForItsStepWhenTheMapIsBuilt) {
    struct Case {
        uint32_t firstPlayDay;
        int step;
        int passed;
        int askedStep;
        int startPos;
    };
    const Case cases[] = {
        {0, 2, 0, 2, NEWBIE_START_CONTINUE},
        {1000, 35, 2, 30, NEWBIE_START_MAIN},
        {1000, 35, 5, 35, NEWBIE_START_MAIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step * 100 + c.passed);
        NewbieGuideMgr::Instance()->reset();
        player().reset();
        data().fristPlayDay = c.firstPlayDay;
        data().step = c.step;
        passAll(c.passed, 3);
        openHome();
        const std::vector<NewbieGuideMgr::GuideCall>& calls = NewbieGuideMgr::Instance()->guideCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].step, c.askedStep);
        EXPECT_EQ(calls[0].startPos, c.startPos);
        EXPECT_FALSE(NewbieGuideMgr::Instance()->getCanJumpStep());
        home_->removeFromParent();
        step();
    }
}

TEST_F(HomeMapEntry, TheFirstSynchronisationRebuildsTheFloors) {
    openHome();
    EXPECT_EQ(levelButton(1)->getNormalTextureName(), "ui/button_denglong_5.png");
    passAll(2, 3);
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::MAINLAYERSTATUS);
    EXPECT_EQ(levelButton(1)->getNormalTextureName(), "ui/button_denglong_2.png");
    EXPECT_EQ(levelButton(3)->getNormalTextureName(), "ui/button_denglong_5.png");
    EXPECT_EQ(home_->getFloorList()->getTag(), MainLayer::kFloorListTag);
    EXPECT_EQ(home_->getChildByTag(MainLayer::kFloorListTag), home_->getFloorList());
}

TEST_F(HomeMapEntry, EnteringTheMapForgetsTheBoostersOfTheLastStart) {
    player().getPackage()->addTempCount(508, 1);
    openHome();
    EXPECT_EQ(player().getPackage()->getTempCount(508), -1);
}

TEST_F(HomeMapEntry, TheGoldCounterOpensTheRechargeOnTouchBegin) {
    ScreenRegistry::getInstance()->add("DepositLayer", [] { return StandInScreen::create(); });
    openHome();
    touchBegan(engine::introspect::worldPosition(widget("Button_jinbi")));
    step();
    ASSERT_EQ(nodesOfType("StandInScreen").size(), 1u);
    EXPECT_EQ(nodesOfType("StandInScreen")[0]->getLocalZOrder(), 9728);
}

TEST_F(HomeMapEntry, ClosingThePopupOverABattleReturnsHome) {
    std::vector<int> homes;
    Controller::getInstance()->setSceneFactory(SCENE_MAIN, [&homes](int level) {
        homes.push_back(level);
        return static_cast<BasicScene*>(HomeStandIn::create());
    });
    GameScene* battle = GameScene::create(1);
    ASSERT_NE(battle, nullptr);
    engine::Director::getInstance()->replaceScene(battle);
    step();
    BarrierSelectorLayer* popup = BarrierSelectorLayer::create();
    popup->setBarrierId(1);
    popup->postLayout();
    battle->addChild(popup, 10);
    stepSeconds(0.7);
    popup->onClose(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    step(2);
    EXPECT_EQ(homes, std::vector<int>{1});
    EXPECT_STREQ(engine::Director::getInstance()->getRunningScene()->typeName(), "HomeStandIn");
    Controller::getInstance()->setSceneFactory(SCENE_MAIN, nullptr);
}

}  // namespace
