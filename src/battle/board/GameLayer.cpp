/*
 * Builds the board of a level from its grid text and keeps the cube list, the cell lookup and the
 * drop order in agreement. startGame places the cubes, finds the exits, numbers the cubes in drop
 * order, sorts the list and then starts the loop. The cells have to be wired before that, because
 * positions, the clipping stencil, exits and portals come from them. Code here that changes
 * cubeVec_ also tells cubeIndex_, or lookups would answer from the old list. Touches and
 * notifications are heard between onEnter and onExit.
 */
#include "battle/board/GameLayer.h"

#include <algorithm>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/CubeBlock.h"
#include "battle/CubeSprite.h"
#include "battle/board/BoardCells.h"
#include "battle/board/GameMenuLayerProtocal.h"
#include "battle/buff/CubeBuff.h"
#include "data/ItemDropDataModel.h"
#include "data/LevelGridModels.h"
#include "data/WanDouLiHeModel.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"

namespace {

// Takes out one entry at most; an item that is not in the list changes nothing.
template <class T>
void eraseFirst(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

GameLayer* GameLayer::create() { return engine::createAndInit<GameLayer>(); }

// A level never inherits the drop chances shifted by the previous one.
GameLayer::~GameLayer() { ItemDropDataModel::getInstance()->reCoverData(); }

bool GameLayer::init() {
    if (!BasicLayer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();

    // The picture may be missing, so the highlight can stay null; setSelectedPos then does
    // nothing.
    highlight_ = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_GAME + "clicklight0.png");
    if (highlight_) {
        addChild(highlight_);
        highlight_->setVisible(false);
    }
    clipper_ = engine::ClippingNode::create();
    clipper_->setAnchorPoint(engine::Vec2(0, 0));
    // With the clipping node at the origin, cube positions equal positions in this layer, and
    // setSelectedPos can copy them to the highlight unchanged.
    clipper_->setPosition(engine::Vec2(0, 0));
    addChild(clipper_);
    ToolFunc::getResourceSize(cellSize_);
    ItemDropDataModel::getInstance()->reCoverData();
    return true;
}

// --- observers

namespace {

// The keys the board hears while it is on the stage.
struct Observed {
    const char* key;
    engine::SEL_CallFuncO handler;
};

// onEnter and onExit both walk this one list, so a key added here is registered and removed alike.
const std::vector<Observed>& observedKeys() {
    static const std::vector<Observed> keys = {
        {ObserverName::ONDAOJUMODE_BEGIN_INGAME, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onDaoJuModeNotified)},
        {ObserverName::ONDAOJU_CANCEL_USED_INGAME, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onDaoJuCancelUsedNotified)},
        {ObserverName::ONBUFF_JIWO_DIVIDETO_OTHER, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onJiWoDivide)},
        {ObserverName::ONLIHE_DISMISS_INGAME, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onLiHeDismiss)},
        {ObserverName::ONBUFF_DUYE_DIVIDE_2, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onDuYeDivide)},
        {ObserverName::ONBUFF_DUYE_ADDED, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onDuYeAdded)},
        {ObserverName::BLOCKSPLASHED, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onBlocksplashed)},
        {ObserverName::ONGAMEOVER, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onGameOverNotifi)},
        {ObserverName::ONBOUNSFIREACHIVEVE, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onBounsTimeFired)},
        {ObserverName::ONCUBEDROPTOBOTTOM, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onCubeDropToBottom)},
        {ObserverName::ONBUFF_MAOQIU_DIVIDE, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onMaoQiuDivide)},
        {ObserverName::DUYEDISMISSED, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onDuYeDismissed)},
        {ObserverName::ONBUFF_MAOQIU_JUMP, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onMaoQiuJump)},
        {ObserverName::ONHENGSHUEFFECTBUY, ENGINE_CALLFUNCO_SELECTOR(GameLayer::onHengShuEffectBuy)},
    };
    return keys;
}

}  // namespace

void GameLayer::onEnter() {
    BasicLayer::onEnter();
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    for (const Observed& observed : observedKeys()) {
        NotificationCenterExtra::getInstance()->registeObserver(this, observed.handler, observed.key, nullptr);
    }
}

void GameLayer::onExit() {
    BasicLayer::onExit();
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    for (const Observed& observed : observedKeys()) NotificationCenterExtra::getInstance()->removeObserver(this, observed.key);
}

// Every removal scores here: a cube, a map item other than ice (the wave scores the ice under a
// cube with that cube), a buff.
void GameLayer::onBlocksplashed(engine::Ref* object) {
    int points = 0;
    if (auto* cube = dynamic_cast<CubeSprite*>(object)) {
        points = cube->getScore();
    } else if (auto* block = dynamic_cast<CubeBlock*>(object)) {
        if (block->getBlockType() != CUBEBLOCK_ICE) points = block->getScore();
    } else if (auto* buff = dynamic_cast<CubeBuff*>(object)) {
        points = buff->getScore();
    }
    // An object of none of these types, or null, leaves the points at 0. Without a menu the points
    // are dropped.
    if (points > 0 && menu_) menu_->addScore(points);
}

// --- set-up

void GameLayer::startGame(int level) {
    level_ = level;
    // Stores the total before the grid is read: addCubeByInitData starts the schedule again with
    // this total and the number of collectables it placed.
    collectables_.start(level, WanDouLiHeModel::getInstance()->getTotalWanDouNum(level), 0);
    addCubeByInitData();
    readExitCells();
    lastActivityTime_ = currentTime_ = ToolFunc::getCurrentTime();
    restoreTopBlocksForDropCubes();
    // The numbering must come before the sort, which compares these indices.
    setAllCubeComIndex();
    sortCubeVec();
    startLoop();
}

void GameLayer::addCubeByInitData() {
    const std::vector<std::string> texts =
        ToolFunc::getVecFromString(CheckPointInitData::getInstance()->getDataWithCheckPointNum(level_), "|");
    cubeVec_.clear();
    cubeIndex_.listChanged();
    int collectables = 0;
    // A grid of another size than 81 cells places the cells it has, line-major.
    const int count = std::min<int>(static_cast<int>(texts.size()), kBoardCells);
    for (int index = 0; index < count; ++index) {
        const std::string& text = texts[index];
        // An empty piece or a plain 0 leaves its cell without a cube.
        if (text.empty() || text == "0") continue;
        CubeSprite* cube = getCubeWithInitData(text);
        if (!cube) continue;
        placeCube(cube, index / kBoardSize, index % kBoardSize);
        if (cube->getCubeType() == CUBETYPE_COLLECTABLE) ++collectables;
    }
    // Collectables already on the board count as dropped, so a total of 5 with 2 placed leaves 3
    // to fall in.
    collectables_.start(level_, collectables_.getTotal(), collectables);
    initCliper();
}

// Colons separate alternatives, of which one is drawn; a dash separates kind and status. The text
// 3:5-2 gives either kind 3 with the default status 1, or kind 5 with status 2.
CubeSprite* GameLayer::getCubeWithInitData(const std::string& text) {
    std::string chosen = text;
    if (ToolFunc::isStringContainsStr(text, ":")) {
        const std::vector<std::string> alternatives = ToolFunc::getVecFromString(text, ":");
        chosen = alternatives[ToolFunc::getRandomNum(static_cast<int>(alternatives.size()))];
    }
    const std::vector<std::string> parts = ToolFunc::getVecFromString(chosen, "-");
    const int kind = ToolFunc::getIntFromString(parts[0]);
    const int status = parts.size() == 2 ? ToolFunc::getIntFromString(parts[1]) : 1;
    CubeSprite* cube = CubeSprite::create(cubeScale_);
    if (cube) cube->setCubeData(kind, status);
    return cube;
}

void GameLayer::placeCube(CubeSprite* cube, int line, int row) {
    const engine::Vec2 centre = getPositionLineRow(line, row);
    cube->setPosition(centre);
    cube->setCubeOriPos(centre);
    clipper_->addChild(cube);
    cube->setLineAndRow(line, row);
    cubeVec_.push_back(cube);
    cubeIndex_.listChanged();
}

// The exit of a collectable column (counted from 1) is the lowest cell of that column.
void GameLayer::readExitCells() {
    exitCells_.clear();
    if (!cells_) return;
    const std::string text = WanDouLiHeModel::getInstance()->getWanDouDropLine(level_);
    if (text.empty()) return;
    for (const std::string& piece : ToolFunc::getVecFromString(text, ";")) {
        // The text 9 gives row 8, the last column; 0 and 10 give -1 and 9, which are skipped.
        const int row = ToolFunc::getIntFromString(piece) - 1;
        if (row < 0 || row >= kBoardSize) continue;
        const int line = cells_->getLowestLineNumWithRow(row);
        if (line >= 0) exitCells_.push_back({line, row});
    }
}

// Cubes show only over existing cells; a cube entering from above stays hidden until it reaches
// one.
void GameLayer::initCliper() {
    // Without cells the stencil stays empty.
    engine::DrawNode* stencil = engine::DrawNode::create();
    if (cells_) {
        const engine::Vec2 half(cellSize_.width / 2, cellSize_.height / 2);
        for (int line = 0; line < kBoardSize; ++line) {
            for (int row = 0; row < kBoardSize; ++row) {
                if (!cells_->isCubeBlockExist(line, row)) continue;
                // The position is the centre of the cell, so half a cell is taken off to reach the
                // corner: a 70 x 70 cell centred at (105, 35) is drawn from (70, 0) to (140, 70).
                const engine::Vec2 origin = getPositionLineRow(line, row) - half;
                stencil->drawSolidRect(origin, origin + half * 2, engine::Color4F(1, 1, 1, 1));
            }
        }
    }
    clipper_->setStencil(stencil);
}

// --- lookups

CubeSprite* GameLayer::getCubeWithLineRow(int line, int row) const {
    // A lookup may rebuild the index, which is why the member is mutable in this const method.
    return cubeIndex_.find(cubeVec_, line, row);
}

engine::Vec2 GameLayer::getPositionLineRow(int line, int row) const {
    return cells_ ? cells_->getPosWithLineRow(line, row) : engine::Vec2();
}

bool GameLayer::isLineRowOnBoard(int line, int row) { return ToolFunc::isLineRowOnBoardInGame(line, row); }

// Portal chains can give two cubes the same drop order; their cells decide, so the list's order
// never depends on how it was built.
bool GameLayer::my_cube_cmp(CubeSprite* a, CubeSprite* b) {
    if (a->getCubeComIndex() != b->getCubeComIndex()) return a->getCubeComIndex() < b->getCubeComIndex();
    return calculatePosIndex(a->getLineNum(), a->getRowNum()) < calculatePosIndex(b->getLineNum(), b->getRowNum());
}

// Leaves removeVec_ untouched; removeCubeFromBoard clears the cube from that list as well.
void GameLayer::removeCubeFromCubeVec(CubeSprite* cube) {
    eraseFirst(cubeVec_, cube);
    cubeIndex_.listChanged();
    removeCubeFromRemindVec(cube);
    dropPlainReferences(cube);
}

// One hinted cube leaving ends the hint for the whole group, since the hinted move no longer
// stands.
void GameLayer::removeCubeFromRemindVec(CubeSprite* cube) {
    if (std::find(remindVec_.begin(), remindVec_.end(), cube) == remindVec_.end()) return;
    stopRemind();
}

void GameLayer::stopRemind() {
    for (CubeSprite* hinted : remindVec_) hinted->stopRemind();
    remindVec_.clear();
}

// The touch, the swap settling and the boosters read these later; a cube that leaves must not
// stay behind in them.
void GameLayer::dropPlainReferences(CubeSprite* cube) {
    // The highlight was placed on this cube, so it is hidden along with the selection.
    if (tapSelected_ == cube) {
        tapSelected_ = nullptr;
        setSelectedPos(nullptr);
    }
    // Losing either cube drops the whole pair; a swap cannot be settled with one.
    if (firstSwap_ == cube || secondSwap_ == cube) clearSwapPair();
    eraseFirst(movedVec_, cube);
    eraseFirst(boosterPair_, cube);
    eraseFirst(bonusVec_, cube);
}

void GameLayer::removeCubeFromBoard(CubeSprite* cube) {
    removeCubeFromCubeVec(cube);
    // Takes out every entry of the cube, where eraseFirst would stop after one.
    removeVec_.erase(std::remove(removeVec_.begin(), removeVec_.end(), cube), removeVec_.end());
    // Comes last because the clipping node owns the cube: once detached, the pointer may no longer
    // be valid.
    cube->removeFromParent();
}

void GameLayer::setSelectedPos(CubeSprite* cube) {
    if (!highlight_) return;
    if (!cube) {
        highlight_->setVisible(false);
        return;
    }
    // The position is copied once; the highlight does not follow a cube that moves afterwards.
    highlight_->setPosition(cube->getPosition());
    highlight_->setVisible(true);
    highlight_->setLocalZOrder(1);
}

bool GameLayer::isCubeInActionMode() const {
    for (CubeSprite* cube : cubeVec_) {
        if (cube->isCubeInActionMode()) return true;
    }
    // Buffs on the cells count too, so the board can be busy while every cube rests.
    return cells_ && cells_->isAnyBuffInAction();
}

// --- drop order

void GameLayer::sortCubeVec() {
    std::stable_sort(cubeVec_.begin(), cubeVec_.end(), my_cube_cmp);
    // Sorting can change which of two cubes sharing a cell comes first, and the index answers with
    // the first.
    cubeIndex_.listChanged();
}

void GameLayer::setAllCubeComIndex() {
    // Every cube gets its plain index first, (2, 3) giving 21, because the portal pass below adds
    // to these values.
    for (CubeSprite* cube : cubeVec_) cube->setCubeComIndex(calculatePosIndex(cube->getLineNum(), cube->getRowNum()));
    if (!cells_) return;
    for (const CUBELINEROWDATA& exit : cells_->getAllFirstUpCSM()) addExtraCSMIndex(exit.line, exit.row);
}

namespace {
bool isLink(const CUBELINEROWDATA& cell) { return cell.line >= 0 && cell.row >= 0; }
}  // namespace

// Cubes that continue a column through a portal come after the cubes above its entrance. A chain
// visits each exit once, so portal data that loops still ends.
void GameLayer::addExtraCSMIndex(int line, int row) {
    CUBELINEROWDATA exit{line, row};
    for (int hops = 0; hops < kBoardCells && isLink(exit); ++hops) {
        const CUBELINEROWDATA entrance = cells_->getTopCSMWithLineRow(exit.line, exit.row);
        // The base is the index of the nearest cube at or above the entrance. Segments are handled
        // from the top of the chain down, so it already carries the shift of an earlier portal.
        const int base = isLink(entrance) ? getUpIndex(entrance.line, entrance.row) : 0;
        CUBELINEROWDATA next{-1, -1};
        for (int l = exit.line; l < kBoardSize; ++l) {
            if (CubeSprite* cube = getCubeWithLineRow(l, exit.row)) {
                const int own = cube->getCubeComIndex();
                // If the entrance (3, 7) holds a cube with index 34, a cube at (5, 2) goes from 47
                // to 81 and sorts after it. A cube at (0, 0) has index 0 and would tie with the
                // base, so it adds 1 instead.
                cube->setCubeComIndex(base + (own == 0 ? 1 : own));
            }
            const CUBELINEROWDATA linked = cells_->getBottomCSMWithLineRow(l, exit.row);
            // The segment ends at the next entrance, and the chain goes on at the exit linked to
            // it. Without one, next stays (-1, -1) and the outer loop stops.
            if (isLink(linked)) {
                next = linked;
                break;
            }
        }
        exit = next;
    }
}

// Walks upwards from the cell until it meets a cube, jumping from a portal exit to its entrance on
// the way.
int GameLayer::getUpIndex(int line, int row) const {
    CUBELINEROWDATA at{line, row};
    // The step limit, 81 * 9 = 729, ends the walk when looping portals would keep it on the board.
    for (int steps = 0; steps < kBoardCells * kBoardSize && isLineRowOnBoard(at.line, at.row); ++steps) {
        if (CubeSprite* cube = getCubeWithLineRow(at.line, at.row)) return cube->getCubeComIndex();
        const CUBELINEROWDATA entrance = cells_->getTopCSMWithLineRow(at.line, at.row);
        if (isLink(entrance)) {
            at = entrance;
        } else {
            --at.line;
        }
    }
    // No cube was found above, so the plain index of the starting cell serves as the base: 34 for
    // (3, 7).
    return calculatePosIndex(line, row);
}
