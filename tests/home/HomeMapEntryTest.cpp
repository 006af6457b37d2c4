#include <gtest/gtest.h>

#include <vector>

#include "HomeFixture.h"
#include "app/Controller.h"
#include "app/ResourceConfig.h"
#include "app/ScreenRegistry.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/GameScene.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Introspection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ListView.h"
#include "home/BarrierSelectorLayer.h"
#include "home/MainLayer.h"
#include "support/battle/GuideSteps.h"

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

// Step 2 is the gift; level 3's battle chain is 30, the home-map chain after it 31 to 35. The
// first launch asks for the gift, a later one for the floor's first step while the level is not
// passed (nothing: it is a battle step), else for the stored step (its chain starts over).
TEST_F(HomeMapEntry, TheTutorialIsAskedForItsStepWhenTheMapIsBuilt) {
    struct Case {
        uint32_t firstPlayDay;
        int step;
        int passed;
        int shownStep;  // 0: none
    };
    const Case cases[] = {
        {0, 2, 0, 2},
        {1000, 35, 2, 0},
        {1000, 35, 5, 31},
    };
    std::vector<NewbieElem> rows = {GuideSteps::row(2, 0, 0), GuideSteps::row(30, 4, 3)};
    for (int id = 31; id <= 35; ++id) rows.push_back(GuideSteps::row(id, 4, 3, id < 35 ? 1 : 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step * 100 + c.passed);
        GuideSteps::use(rows);
        NewbieGuideMgr::Instance()->setCanJumpStep(true);
        player().reset();
        data().fristPlayDay = c.firstPlayDay;
        data().step = c.step;
        passAll(c.passed, 3);
        openHome();
        NewbieGuideLayer* shown = GuideSteps::onScreen();
        EXPECT_EQ(shown ? shown->getStep() : 0, c.shownStep);
        EXPECT_FALSE(NewbieGuideMgr::Instance()->getCanJumpStep());
        if (shown) shown->removeFromParent();
        home_->removeFromParent();
        step();
    }
}

// With the shipped tutorial: level 15's start only moves the stored step on (nothing shows in the
// battle), and the map built once level 15 is passed circles its floor lock; before that it shows
// nothing. The map is built off the scene, as the home scene does, and asks once it is entered.
TEST_F(HomeMapEntry, TheShippedTutorialCirclesTheFloorLockOnceLevelFifteenIsPassed) {
    ResourceConfig::getInstance()->bindAllPlistFile();
    GuideSteps::useShipped();
    data().fristPlayDay = 1000;
    data().step = 31;
    passAll(14, 3);
    NewbieGuideMgr::Instance()->CheckNewbieGuide(150, NEWBIE_START_BATTLE);
    EXPECT_EQ(data().step, 151u);
    EXPECT_EQ(GuideSteps::onScreen(), nullptr);

    openHome();
    EXPECT_EQ(GuideSteps::onScreen(), nullptr) << "level 15 is not passed yet";
    home_->removeFromParent();
    step();

    passAll(15, 3);
    openHome();
    NewbieGuideLayer* shown = GuideSteps::onScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getStep(), NewbieGuideLayer::kFloorLockStep);
    EXPECT_NE(shown->getMaskNode(), nullptr) << "the step found the lock and built its circle";
    // Every lock panel bears the next lock's name; the next lock is the one whose button shows.
    engine::Node* lock = nullptr;
    walk(home_, [&](engine::Node* node) {
        if (node->getName() == "Button_5" && node->isVisible() && node->getParent()->getName() == "CloudLock_1") lock = node;
    });
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(shown->getMaskRect().containsPoint(lock->convertToWorldSpaceAR(engine::Vec2(0, 0))))
        << "the circle is on the lock the player sees";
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
