/*
 * Assembles the battle of one level from separate layers and takes it apart again for a restart or
 * the next level. The layers find each other through child tags, while the process-wide facades
 * hold plain pointers to some of them. Building therefore follows a fixed order, and teardown
 * first clears the facades, then removes the layers, then frees the cell view the board was using.
 */
#include "battle/GameScene.h"

#include "app/Controller.h"
#include "battle/GameBuffHandler.h"
#include "battle/GameCSMHandler.h"
#include "battle/GameCSMLayer.h"
#include "battle/GameEffectLayer.h"
#include "battle/GameMapBALayer.h"
#include "battle/GameMapHandler.h"
#include "battle/GameMapLayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/board/BattleBoardCells.h"
#include "battle/board/GameLayer.h"
#include "battle/buff/GameBuffLayer.h"

namespace {
// Tags 9 and 10 are not used by the battle but are cleared with the others on a rebuild.
constexpr int kLastBattleTag = 10;
}  // namespace

GameScene* GameScene::create(int level) { return engine::createAndInit<GameScene>(level); }

// The facades outlive the scene, so they must not keep pointing at its layers.
GameScene::~GameScene() { releaseFacades(); }

// The level is stored first because the plain init already builds the battle from it.
bool GameScene::init(int level) {
    level_ = level;
    return init();
}

bool GameScene::init() {
    if (!BasicScene::init()) return false;
    buildBattle();
    return true;
}

// The order matters: the display and the effects layer look up the board by tag, the effects layer
// also looks up the display, and the level starts once all of them are connected.
void GameScene::buildBattle() {
    addGameLayer();
    addMenuLayer();
    addEffectLayer();
    startGame();
}

GameLayer* GameScene::getBoard() const { return dynamic_cast<GameLayer*>(getChildByTag(kTagBoard)); }

GameMenuLayer* GameScene::getMenuLayer() const { return dynamic_cast<GameMenuLayer*>(getChildByTag(kTagMenu)); }

void GameScene::addGameLayer() {
    // The ice and portal layers take their cell positions from the map facade, so the cell layer
    // is handed over first.
    GameMapLayer* cells = GameMapLayer::create(level_, MAPDATA_CELLS);
    addChild(cells, 0, kTagCells);
    GameMapHandler::getInstance()->setMapLayers(cells, nullptr, nullptr);

    GameMapBALayer* below = GameMapBALayer::create(level_, MAPDATA_ICE_BELOW);
    addChild(below, 0, kTagIceBelow);

    GameLayer* board = GameLayer::create();
    // The layers share order 0, so the order of adding decides the stacking; the board has to come
    // between the two ice layers.
    addChild(board, 0, kTagBoard);

    GameMapBALayer* above = GameMapBALayer::create(level_, MAPDATA_ICE_ABOVE);
    addChild(above, 0, kTagIceAbove);
    // The second call completes the first, which could pass only the cell layer because the ice
    // layers did not exist yet.
    GameMapHandler::getInstance()->setMapLayers(cells, below, above);

    GameBuffLayer* buffs = GameBuffLayer::create(level_);
    addChild(buffs, 0, kTagBuffs);
    GameBuffHandler::getInstance()->setBuffLayers(buffs);

    GameCSMLayer* portals = GameCSMLayer::create(level_);
    addChild(portals, 0, kTagPortals);
    GameCSMHandler::getInstance()->setCSMLayers(portals);
    handedCells_ = cells;
    handedBuffs_ = buffs;
    handedPortals_ = portals;

    // The scene owns this object and the board gets only raw pointers to it, one for each of four
    // roles, so it has to live as long as the board does.
    boardCells_ = std::make_unique<BattleBoardCells>(buffs);
    if (board) {
        board->setBoardCells(boardCells_.get());
        board->setFallCells(boardCells_.get());
        board->setCellHits(boardCells_.get());
        board->setItemCells(boardCells_.get());
    }
}

void GameScene::addMenuLayer() {
    GameMenuLayer* menu = GameMenuLayer::create(level_);
    if (!menu) return;
    addChild(menu, 0, kTagMenu);
    if (GameLayer* board = getBoard()) board->setMenuLayer(menu);
}

void GameScene::addEffectLayer() {
    GameEffectLayer* effects = GameEffectLayer::create();
    if (!effects) return;
    addChild(effects, 0, kTagEffects);
    effects->setMenuLayer(getMenuLayer());
    if (GameLayer* board = getBoard()) board->setEffectLayer(effects);
}

void GameScene::startGame() {
    if (GameLayer* board = getBoard()) board->startGame(level_);
}

void GameScene::pauseGame(int tag) {
    if (GameMenuLayer* menu = getMenuLayer()) menu->showPauseLayer(tag);
}

void GameScene::restartGame() {
    removeBattleLayers();
    buildBattle();
}

// The level goes up only between teardown and rebuild, so the new layers are all created with the
// new number.
void GameScene::nextGame() {
    removeBattleLayers();
    ++level_;
    buildBattle();
}

void GameScene::removeBattleLayers() {
    releaseFacades();  // before the layers they point at go away
    for (int tag = 1; tag <= kLastBattleTag; ++tag)
        if (engine::Node* child = getChildByTag(tag)) child->removeFromParent();
    // Freed after the loop has removed the board, which was given pointers to it.
    boardCells_.reset();
}

void GameScene::releaseFacades() {
    // Only this scene's layers are let go: a newer battle scene may already hold the facades.
    GameMapHandler* map = GameMapHandler::getInstance();
    // The cell layer stands for all three map layers, since they are handed over together. If a
    // newer scene has already set its own, the comparison fails and they stay.
    if (handedCells_ && map->getMapLayer() == handedCells_) map->setMapLayers(nullptr, nullptr, nullptr);
    GameBuffHandler* buffs = GameBuffHandler::getInstance();
    if (handedBuffs_ && buffs->getBuffLayer() == handedBuffs_) buffs->setBuffLayers(nullptr);
    GameCSMHandler* portals = GameCSMHandler::getInstance();
    if (handedPortals_ && portals->getCSMLayer() == handedPortals_) portals->setCSMLayers(nullptr);
    // With these cleared, a second call, such as the destructor's after a teardown, releases
    // nothing.
    handedCells_ = nullptr;
    handedBuffs_ = nullptr;
    handedPortals_ = nullptr;
}
