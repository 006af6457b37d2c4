/*
 * Builds the positions from the level's grid text and passes the board's questions, hits and
 * transfers on to them. Questions about blocking go through getCubeBuffWithLineRow, which hides
 * positions that cubes may pass, while hits and transfers use getCubeBuffContainEmpty because a
 * transfer needs an empty target. At the end of a move allBuffDivide lets positions announce what
 * they want to do. The board then picks a cell and calls duYeDivideTo, maoqiuDivideTo or
 * maoqiuJumpTo, which work on the source and the target together.
 */
#include "battle/buff/GameBuffLayer.h"

#include <algorithm>

#include "base/ToolFunc.h"
#include "battle/BlastReach.h"
#include "battle/CubeSprite.h"
#include "battle/GameMapHandler.h"
#include "battle/buff/CubeBuff.h"
#include "data/LevelGridModels.h"

namespace {

bool isOnBoard(int line, int row) { return line >= 0 && line < kBoardSize && row >= 0 && row < kBoardSize; }

}  // namespace

GameBuffLayer* GameBuffLayer::create(int level) { return engine::createAndInit<GameBuffLayer>(level); }

bool GameBuffLayer::init(int level) {
    if (!initForLevel(level)) return false;
    scale_ = cellScaleFor(visibleSize_.width);
    addMapWithData();
    return true;
}

void GameBuffLayer::addMapWithData() {
    buffs_.clear();
    const std::string grid = CheckPointBuffData::getInstance()->getDataWithCheckPointNum(level_);
    // The lookup by index relies on this loop visiting each cell, line by line; a cell without
    // buffs still has to add its empty position. The idle loop starts last because it depends on
    // the top item.
    forEachCell(grid, [this](int line, int row, const std::string& text) {
        CubeBuff* buff = CubeBuff::create(scale_);
        for (int id : LevelCell::buffStack(text)) buff->addItemBuff(id);
        buff->setLineRow(line, row);
        buff->setPosition(GameMapHandler::getInstance()->getPosWithLineRow(line, row));
        addChild(buff);
        buffs_.push_back(buff);
        buff->runRepeatAction();
    });
}

CubeBuff* GameBuffLayer::getCubeBuffContainEmpty(int line, int row) const {
    if (!isOnBoard(line, row) || buffs_.size() != kBoardCells) return nullptr;
    return buffs_[line * kBoardSize + row];
}

CubeBuff* GameBuffLayer::getCubeBuffWithLineRow(int line, int row) const {
    // A single item that is being hit and is not a nest already counts as gone here, so cubes may
    // move in before its removal ends.
    CubeBuff* buff = getCubeBuffContainEmpty(line, row);
    return buff && !buff->isBuffCanMoveToNow() ? buff : nullptr;
}

bool GameBuffLayer::containsBuffWithType(CUBEBUFFTYPE type) const {
    // Only top items are compared; a buff covered by another one in the same stack is not found.
    return std::any_of(buffs_.begin(), buffs_.end(),
                       [type](const CubeBuff* buff) { return buff->getBuffType() == type; });
}

bool GameBuffLayer::isNoMoveBuffExist(int line, int row) const {
    const CubeBuff* buff = getCubeBuffWithLineRow(line, row);
    return buff && buff->getBuffType() != BUFF_NONE;
}

bool GameBuffLayer::isDismissRestrictBuffExist(int line, int row) const {
    const CubeBuff* buff = getCubeBuffWithLineRow(line, row);
    return buff && buff->getBuffType() != BUFF_NONE && buff->getBuffType() != BUFF_MANTENG;
}

bool GameBuffLayer::isManTengHere(int line, int row) const {
    const CubeBuff* buff = getCubeBuffWithLineRow(line, row);
    return buff && buff->getBuffType() == BUFF_MANTENG;
}

bool GameBuffLayer::isTwoCubeCanSwap(CubeSprite* a, CubeSprite* b) const {
    if (!a || !b) return false;
    return !isCubeBuffExist(a->getLineNum(), a->getRowNum()) && !isCubeBuffExist(b->getLineNum(), b->getRowNum());
}

bool GameBuffLayer::isAnyBuffInActionMode() const {
    return std::any_of(buffs_.begin(), buffs_.end(), [](const CubeBuff* buff) { return buff->isBuffInActionMode(); });
}

CubeBuff* GameBuffLayer::isBuffContainsPoint(const engine::Vec2& point) const {
    for (CubeBuff* buff : buffs_) {
        if (buff->containsPoint(point)) return buff;
    }
    return nullptr;
}

// --- hits

void GameBuffLayer::hit(int line, int row) {
    if (CubeBuff* buff = getCubeBuffContainEmpty(line, row)) buff->runDismissAction();
}

void GameBuffLayer::blocksplashed(CubeSprite* cube) {
    if (!cube) return;
    const int line = cube->getLineNum(), row = cube->getRowNum();
    // A vine takes the whole hit of the cube it holds.
    if (isManTengHere(line, row)) {
        hit(line, row);
        return;
    }
    // Only a match reaches the four neighbours, and it spares vines and black furballs. The blast
    // loop below has no such filter, so a black furball beside a matched cube stays untouched but
    // is hit when a blast covers its cell. Neighbours off the board come back null and are
    // skipped.
    if (cube->getDismissWay() == BLOCKSPLASHWAY_MATCH) {
        for (const CUBELINEROWDATA& cell : ToolFunc::getFourCubeAround(line, row)) {
            const CubeBuff* buff = getCubeBuffContainEmpty(cell.line, cell.row);
            if (buff && buff->getBuffType() != BUFF_MANTENG && buff->getBuffType() != BUFF_HEISEMAOQIU) {
                hit(cell.line, cell.row);
            }
        }
    }
    for (const CUBELINEROWDATA& cell : blastReach(*cube)) hit(cell.line, cell.row);
}

// --- end of a move

bool GameBuffLayer::hasNeighbourIn(const CubeBuff* buff, const std::vector<CUBELINEROWDATA>& cells) const {
    for (const CUBELINEROWDATA& around : ToolFunc::getFourCubeAround(buff->getLineNum(), buff->getRowNum())) {
        if (std::find(cells.begin(), cells.end(), around) != cells.end()) return true;
    }
    return false;
}

void GameBuffLayer::allBuffDivide(bool venomCleared, const std::vector<CUBELINEROWDATA>& freeCells) {
    // At most one venom spreads per move, drawn once among those that have a cube to take.
    if (!venomCleared) {
        std::vector<CubeBuff*> venoms;
        for (CubeBuff* buff : buffs_) {
            if (buff->getBuffType() == BUFF_DUYE && hasNeighbourIn(buff, freeCells)) venoms.push_back(buff);
        }
        // The number drawn is used as an index, so it must lie between 0 and size - 1. The draw
        // ignores the stage: if the chosen venom is not in its last stage, DuYeDivide posts
        // nothing and no other venom is drawn instead.
        if (!venoms.empty()) venoms[ToolFunc::getRandomNum(static_cast<int>(venoms.size()))]->DuYeDivide();
    }
    // Jumps have to come before divisions. MaoQiuJump skips furballs marked to divide, and
    // dividing clears that mark, so in the other order a furball that has just divided could be
    // asked to jump as well.
    for (CubeBuff* buff : buffs_) buff->MaoQiuJump();
    allHeiSeMaoQiuDivide();
}

void GameBuffLayer::allHeiSeMaoQiuDivide() {
    // The answers run inside this loop and change the stacks of positions, but buffs_ itself keeps
    // its size and order, so the iteration stays valid.
    for (CubeBuff* buff : buffs_) {
        if (buff->isHeiSeMaoQiuWillDivide()) buff->MaoQiuDivide();
    }
}

void GameBuffLayer::duYeDivideTo(CubeBuff* source, const CUBELINEROWDATA& cell) {
    if (!source) return;
    source->duYeDivideFromHere();
    // The target refuses when it is no longer empty; the source's infect animation plays either
    // way.
    if (CubeBuff* target = getCubeBuffContainEmpty(cell.line, cell.row)) target->addDuYeWithDivide(source);
}

void GameBuffLayer::maoqiuDivideTo(CubeBuff* source, const CUBELINEROWDATA& cell) {
    if (!source) return;
    // The pop comes first, so the target copies whatever the division has left on top of the
    // source. If the pop leaves the source empty, the target adds nothing.
    source->popItem();
    if (CubeBuff* target = getCubeBuffContainEmpty(cell.line, cell.row)) target->addMaoQiuWithDivide(source);
}

void GameBuffLayer::maoqiuJumpTo(CubeBuff* source, const CUBELINEROWDATA& cell) {
    if (!source) return;
    CubeBuff* target = getCubeBuffContainEmpty(cell.line, cell.row);
    // A furball that finds no room stays where it is instead of vanishing without its score.
    if (!target || !target->addMaoQiuWithDivide(source)) return;
    // The target has read the source by now, so the source can be emptied. Without what it divides
    // into, the pop leaves no remainder of a black furball behind, and with the score turned off a
    // mere change of place earns nothing.
    source->setHeiSeMaoQiuCanPop();
    source->setShouldAddScore(false);
    source->popItem();
}

// --- undo

void GameBuffLayer::restoreStatus() {
    // Each call overwrites the earlier snapshot, so undo reaches back one state only.
    for (CubeBuff* buff : buffs_) buff->restoreStatus();
}

void GameBuffLayer::resetStatus() {
    for (CubeBuff* buff : buffs_) buff->resetStatus();
}
