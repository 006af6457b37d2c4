/*
 * Gives each tutorial test a running empty scene, a reset player and a database file of its own,
 * and takes them down in the reverse order of dependence. Tests install their rows, ask the
 * manager to show a step, and then find the layer and its widgets in that scene.
 */
#include "GuideFixture.h"

#include "app/ResourceConfig.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/player/DBHelper.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "support/battle/GuideSteps.h"

void GuideFixture::SetUp() {
    AppFixture::SetUp();
    ResourceConfig::getInstance()->bindAllPlistFile();
    UserDataModel::getInstance()->reset();
    db = std::make_unique<DBHelper>(writableDir() + "guide.db", "guide-test");
    // The helper is made the shared one before anything is loaded or shown, so that code reaching
    // for the shared save finds this test's file.
    DBHelper::setShared(db.get());
    db->loadAllData();
    GuideSteps::use({});
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    step();
}

void GuideFixture::TearDown() {
    // The scenes go first, while the save still exists. The shared pointer is then cleared before
    // the helper it points to is destroyed, or it would dangle.
    engine::Director::getInstance()->reset();
    DBHelper::setShared(nullptr);
    db.reset();
    UserDataModel::getInstance()->reset();
    AppFixture::TearDown();
}

void GuideFixture::useSteps(const std::vector<NewbieElem>& steps, const std::vector<NewPlayerGiftElem>& gifts) {
    GuideSteps::use(steps, gifts);
}

NewbieGuideLayer* GuideFixture::show(int id) {
    NewbieGuideMgr::Instance()->CheckNewbieGuide(id, NEWBIE_START_CONTINUE);
    return onScreen();
}

NewbieGuideLayer* GuideFixture::onScreen() const { return GuideSteps::onScreen(); }

int GuideFixture::storedStep() const { return UserDataModel::getInstance()->getUserData().step; }

void GuideFixture::setStoredStep(int step) { UserDataModel::getInstance()->setStep(unsigned(step)); }

engine::ui::Button* GuideFixture::buttonAt(const engine::Vec2& centre, const engine::Size& size) {
    engine::ui::Button* button = engine::ui::Button::create();
    // Without this the button would take its size from its picture and ignore the size set next.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(size);
    button->setPosition(centre);
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Only a completed press counts; a touch that begins or is cancelled does not.
        if (type == engine::ui::Widget::TouchEventType::ENDED) ++presses;
    });
    scene->addChild(button, 1);
    return button;
}

engine::ui::Widget* GuideFixture::widget(const char* name) const {
    return engine::ui::Helper::seekWidgetByName(scene, name);
}
