/*
 * Keeps the items of one board cell as a stack and decides from it whether a cube may fall in.
 * Adding an item pushes it on top, and a hit removes items from the top by timed callbacks. The
 * type of the top item is kept beside the stack and must change with it, since the entry check,
 * the hit and the sound all read it. An undo rebuilds the stack from a snapshot through the same
 * path as the first build. Corner pieces depend on the order in which a cell's borders are added.
 */
#include "battle/CubeBlock.h"

#include <algorithm>

#include "app/AnimationManager.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/PictureBounds.h"
#include "data/BoardItemModels.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace {

// A rail's side turns its picture, clockwise positive.
float rotationOfParam(int param) {
    switch (param) {
        case RAIL_TOP: return 90.f;
        case RAIL_RIGHT: return 180.f;
        case RAIL_BOTTOM: return -90.f;
        default: return 0.f;
    }
}

std::string itemPicturePattern(const ITEMMAPSTR& row) { return PathConfig::RES_GAME + row.oriItemIconName; }

bool letsCubesThroughBelowTop(int type) {
    return type == CUBEBLOCK_ICE || type == CUBEBLOCK_PASS || type == CUBEBLOCK_RAIL;
}

}  // namespace

CubeBlock* CubeBlock::create(float scale, bool withBackground) {
    return engine::createAndInit<CubeBlock>(scale, withBackground);
}

bool CubeBlock::init(float scale, bool withBackground) {
    if (!BasicNode::init()) return false;
    setScale(scale);
    if (withBackground) {
        background_ = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_GAME + "gezibg.png");
        if (background_) addChild(background_);
    }
    return true;
}

void CubeBlock::setLineRow(int line, int row) {
    line_ = line;
    row_ = row;
}

void CubeBlock::addItemBlock(int id, int param) {
    const ITEMMAPSTR row = ItemMapModel::getInstance()->getDataWithIdAndKey(id);
    ITEMSTR item;
    item.id = id;
    item.type = row.oriItemType;
    item.param = param;
    item.score = row.oriItemScore;
    item.picture = ToolFunc::getSpriteFromLoadedPlist(AnimationManager::fillFrameNumber(itemPicturePattern(row), 0));
    if (item.picture) {
        item.picture->setRotation(rotationOfParam(param));
        addChild(item.picture, row.oriItemOrder);
    }
    // The item counts even when its picture failed to load, so the rules of the cell do not depend
    // on the art.
    items_.push_back(item);
    topType_ = item.type;
}

int CubeBlock::getBlockId() const { return items_.empty() ? -1 : items_.back().id; }

int CubeBlock::getScore() const { return items_.empty() ? 0 : items_.back().score; }

bool CubeBlock::isBlockCanMoveTo(GOTOFROM from) const {
    // From straight above, a top rail alone blocks; from a diagonal it takes the top rail together
    // with the rail on that side. This is checked before the items, so it holds even in a cell
    // made of rails alone.
    const bool topRail = containsRailWithDirec(RAIL_TOP);
    switch (from) {
        case GOTOFROM_ABOVE:
            if (topRail) return false;
            break;
        case GOTOFROM_UPPER_RIGHT:
            if (topRail && containsRailWithDirec(RAIL_RIGHT)) return false;
            break;
        case GOTOFROM_UPPER_LEFT:
            if (topRail && containsRailWithDirec(RAIL_LEFT)) return false;
            break;
        default: return false;
    }
    // An empty stack counts as all rails too, so a bare cell is open.
    if (isVecAllRail()) return true;
    // Read unsigned, an unknown item (-1) blocks.
    if (static_cast<unsigned>(topType_) <= CUBEBLOCK_ICE) return true;
    // A blocker being broken now lets the next cube in already.
    return isBlockInActionMode() && allCanMoveButFirstWithOutRail();
}

bool CubeBlock::containsRailWithDirec(RAILDIRECTION side) const {
    return std::any_of(items_.begin(), items_.end(),
                       [side](const ITEMSTR& item) { return item.type == CUBEBLOCK_RAIL && item.param == side; });
}

bool CubeBlock::isVecAllRail() const {
    return std::all_of(items_.begin(), items_.end(), [](const ITEMSTR& item) { return item.type == CUBEBLOCK_RAIL; });
}

bool CubeBlock::allCanMoveButFirstWithOutRail() const {
    // The last entry is the top one and is left out, because it is the one being broken. With ice
    // below it the cell opens early; with a second blocker below it stays shut. The size check
    // also keeps end() - 1 valid for an empty stack.
    if (items_.size() < 2) return true;
    return std::all_of(items_.begin(), items_.end() - 1,
                       [](const ITEMSTR& item) { return letsCubesThroughBelowTop(item.type); });
}

void CubeBlock::runDismissAction() {
    // A second hit during the animation is dropped, so one item is not scored and popped twice.
    if (items_.empty() || isBlockInActionMode() || topType_ == CUBEBLOCK_RAIL) return;
    // Items leave top first: each pops when its own animation and every pop above it are done, so
    // the cell answers for the removed item while its BLOCKSPLASHED is delivered.
    float popAt = 0;
    for (std::size_t i = items_.size(); i-- > 0;) {
        const ITEMSTR& item = items_[i];
        if (item.type == CUBEBLOCK_RAIL) break;
        const ITEMMAPSTR row = ItemMapModel::getInstance()->getDataWithIdAndKey(item.id);
        const float animation = std::max(0.f, row.oriItemActTime);
        if (item.picture) {
            item.picture->runAction(AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(itemPicturePattern(row), row.oriItemActNum, animation));
        }
        showScore(item);
        // Pop times never decrease going down. If a pass-through item takes 0.5 s and the ice
        // below it 0.3 s, both pop at 0.5 s; with 0.3 s over 0.5 s they pop at 0.3 s and 0.5 s.
        popAt = std::max(popAt, animation);
        runAction(engine::Sequence::createWithTwoActions(engine::DelayTime::create(popAt),
                                                         engine::CallFunc::create([this] { popItem(); })));
        if (item.type != CUBEBLOCK_PASS) break;
    }
    // The last pop time is the largest, so the flag covers every pop of this hit.
    busy_.setFor(popAt);
}

void CubeBlock::popItem() {
    // The callbacks carry no item and take whatever is on top. Sound and notification come before
    // the removal because they need the old top: the sound reads topType_, and observers can still
    // ask this cell for the item's id and score.
    if (items_.empty()) return;
    playDismissSound();
    NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::BLOCKSPLASHED);
    if (items_.back().picture) removeChild(items_.back().picture, true);
    items_.pop_back();
    topType_ = items_.empty() ? 0 : items_.back().type;
}

void CubeBlock::playDismissSound() {
    if (topType_ == CUBEBLOCK_ICE)
        SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "bingkuaipolie.mp3");
}

void CubeBlock::showScore(const ITEMSTR& item) {
    if (item.type == CUBEBLOCK_ICE || item.score <= 0) return;
    const engine::Size size = item.picture ? item.picture->getContentSize() : engine::Size();
    const engine::Vec2 from = getPosition() + engine::Vec2(10 - size.width / 2, 0);
    AnimationManager::getInstance()->showScoreNum(item.score, from, from + engine::Vec2(0, size.height / 2),
                                  engine::Director::getInstance()->getRunningScene());
}

bool CubeBlock::containsPoint(const engine::Vec2& point) const {
    return !items_.empty() && pictureContains(getPosition(), items_.back().picture, point);
}

void CubeBlock::resetStatus() {
    // Without a snapshot, or with one taken from an empty stack, the cell stays as it is.
    if (snapshot_.empty()) return;
    // A hit still running would pop restored items.
    stopAllActions();
    busy_.cancel();
    for (const ITEMSTR& item : items_) {
        if (item.picture) removeChild(item.picture, true);
    }
    items_.clear();
    topType_ = 0;
    const std::vector<ITEMSTR> saved = snapshot_;
    // Only id and param are used from the snapshot: its picture pointers may name sprites that a
    // pop has already removed, so addItemBlock loads new ones.
    for (const ITEMSTR& item : saved) addItemBlock(item.id, item.param);
}

void CubeBlock::addBorderPiece(const char* picture, const engine::Vec2& pos, const engine::Vec2& anchor,
                               float rotation) {
    engine::Sprite* piece = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_GAME + picture);
    if (!piece) return;
    piece->setAnchorPoint(anchor);
    piece->setPosition(pos);
    piece->setRotation(rotation);
    addChild(piece);
}

void CubeBlock::addBorderWithParam(const BORDERSIDESTR& border) {
    if (!background_) return;
    const float hw = background_->getContentSize().width / 2;
    const float hh = background_->getContentSize().height / 2;
    const auto has = [this](BORDERSIDE side) {
        return std::find(borderSides_.begin(), borderSides_.end(), side) != borderSides_.end();
    };
    switch (border.side) {
        case BORDER_LEFT: addBorderPiece("gezibg1.png", {-hw, 0}, {1, 0.5f}, 0); break;
        case BORDER_RIGHT: addBorderPiece("gezibg1.png", {hw, 0}, {0, 0.5f}, 0); break;
        case BORDER_TOP:
            // The strip is turned 90 degrees clockwise, and anchoring its right end on the edge
            // makes it extend upwards, out of the cell.
            addBorderPiece("gezibg1.png", {0, hh}, {1, 0.5f}, 90);
            // A corner is added only if the left side was added earlier, so left and right must
            // come before top and bottom. A set topLeft flag leaves the corner out.
            if (has(BORDER_LEFT) && !border.topLeft) addBorderPiece("gezibg2.png", {-hw, hh}, {0, 1}, 180);
            if (has(BORDER_RIGHT) && !border.topRight) addBorderPiece("gezibg2.png", {hw, hh}, {0, 1}, -90);
            break;
        case BORDER_BOTTOM:
            addBorderPiece("gezibg1.png", {0, -hh}, {0, 0.5f}, 90);
            if (has(BORDER_LEFT) && !border.bottomLeft) addBorderPiece("gezibg2.png", {-hw, -hh}, {0, 1}, 90);
            if (has(BORDER_RIGHT) && !border.bottomRight) addBorderPiece("gezibg2.png", {hw, -hh}, {0, 1}, 0);
            break;
    }
    borderSides_.push_back(border.side);
}

void CubeBlock::addWanDouDropBg() {
    if (!background_) return;
    engine::Sprite* marker = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_GAME + "gezibg3.png");
    if (!marker) return;
    marker->setAnchorPoint({0.5f, 1});
    marker->setPosition({0, -background_->getContentSize().height / 2});
    addChild(marker);
}
