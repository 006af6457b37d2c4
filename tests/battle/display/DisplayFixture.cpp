/*
 * Sets up what the battle display tests share: loaded data models, bound sprite sheets, an empty
 * running scene and a counter on the game-over notification. A test calls setLevel first, then
 * show, which creates the display for the same level id, and only then addItemPath, which hands
 * that display to the layers it adds. The level row and the observer live in singletons, so
 * TearDown takes both back.
 */
#include "DisplayFixture.h"

#include <memory>

#include "app/ResourceConfig.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/GameEffectLayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/board/GameLayer.h"
#include "data/BarrierModel.h"
#include "data/DataModelOperater.h"
#include "data/DataText.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

void DisplayFixture::SetUp() {
    AppFixture::SetUp();
    DataModelOperater::getInstance()->initAllDataModel();
    ResourceConfig::getInstance()->bindAllPlistFile();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    gameOvers = new NoteCounter;
    NotificationCenterExtra::getInstance()->registeObserver(gameOvers, ENGINE_CALLFUNCO_SELECTOR(NoteCounter::heard),
                                                            ObserverName::ONGAMEOVER, nullptr);
}

void DisplayFixture::TearDown() {
    // The counter leaves the hub before its reference is dropped, so no later post can reach a
    // freed object.
    NotificationCenterExtra::getInstance()->removeObserver(gameOvers, ObserverName::ONGAMEOVER);
    gameOvers->release();
    BarrierModel::getInstance()->clear();
    AppFixture::TearDown();
}

void DisplayFixture::setLevel(int kind, int moves, const std::string& award, int64_t one, int64_t two, int64_t three,
                              const std::string& icons) {
    auto row = std::make_unique<BarrierElem>();
    row->ID = kLevel;
    row->DESC = "A level of the tests.";
    row->LOSE_DESC = "A level of the tests lost.";
    row->AWARDTYPE = static_cast<uint8_t>(kind);
    // Kind and moves are narrowed to 8 and 16 bits: a kind above 255 or more than 65535 moves
    // would wrap.
    row->STEP = static_cast<uint16_t>(moves);
    row->AWARD = award;
    row->ONESTAR = one;
    row->TWOSTAR = two;
    row->THREESTAR = three;
    if (!icons.empty()) row->AWARDICON = DataText::split(icons, '|');
    row->BATTLEITEM = battleItems;
    // The new row replaces the old one, so a test may call this once per case.
    BarrierModel::getInstance()->clear();
    BarrierModel::getInstance()->setData(std::move(row));
}

GameMenuLayer* DisplayFixture::show() {
    menu = GameMenuLayer::create(kLevel);
    engine::Director::getInstance()->getRunningScene()->addChild(menu, 0, 8);
    return menu;
}


void DisplayFixture::addItemPath() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    GameLayer* board = GameLayer::create();
    // Needs show() first; until then menu is still null.
    board->setMenuLayer(menu);
    scene->addChild(board, -1, 7);  // under the display, as in a battle
    GameEffectLayer* effects = GameEffectLayer::create();
    effects->setMenuLayer(menu);
    scene->addChild(effects, 0, 6);
}
