/*
 * Stands between the board and the buff layer of the battle: a call is passed on unchanged when a
 * layer is set and answered here when none is. The pointer to the layer is the one piece of state.
 * It is a plain pointer that this class neither owns nor clears by itself, so whoever sets it has
 * to set it back to null before the layer is destroyed.
 */
#include "battle/GameBuffHandler.h"

#include "battle/buff/GameBuffLayer.h"

bool GameBuffHandler::isCubebuffExist(int line, int row) const { return layer_ && layer_->isCubeBuffExist(line, row); }

bool GameBuffHandler::isNoMoveBuffExist(int line, int row) const {
    return layer_ && layer_->isNoMoveBuffExist(line, row);
}

bool GameBuffHandler::isDismissRestrictBuffExist(int line, int row) const {
    return layer_ && layer_->isDismissRestrictBuffExist(line, row);
}

bool GameBuffHandler::isManTengHere(int line, int row) const { return layer_ && layer_->isManTengHere(line, row); }

// Callers have to expect null, at the least whenever no layer is set.
CubeBuff* GameBuffHandler::getCubeBuff(int line, int row) const {
    return layer_ ? layer_->getCubeBuffWithLineRow(line, row) : nullptr;
}

// Here a missing layer means true, since without buffs nothing forbids the swap. That is why the
// test reads "!layer_ ||" where the other yes-or-no questions use "layer_ &&".
bool GameBuffHandler::isTwoCubeCanSwap(CubeSprite* a, CubeSprite* b) const {
    return !layer_ || layer_->isTwoCubeCanSwap(a, b);
}

bool GameBuffHandler::isAnyBuffInAction() const { return layer_ && layer_->isAnyBuffInActionMode(); }

CubeBuff* GameBuffHandler::isBuffContainsPoint(const engine::Vec2& point) const {
    return layer_ ? layer_->isBuffContainsPoint(point) : nullptr;
}

void GameBuffHandler::blocksplashed(CubeSprite* cube) const {
    if (layer_) layer_->blocksplashed(cube);
}

void GameBuffHandler::allBuffChange(bool venomCleared, const std::vector<CUBELINEROWDATA>& freeCells) const {
    if (layer_) layer_->allBuffDivide(venomCleared, freeCells);
}

void GameBuffHandler::allHeiSeMaoQiuChange() const {
    if (layer_) layer_->allHeiSeMaoQiuDivide();
}

void GameBuffHandler::DuYeDivideTo(CubeBuff* source, const CUBELINEROWDATA& cell) const {
    if (layer_) layer_->duYeDivideTo(source, cell);
}

void GameBuffHandler::MaoQiuDivideTo(CubeBuff* source, const CUBELINEROWDATA& cell) const {
    if (layer_) layer_->maoqiuDivideTo(source, cell);
}

void GameBuffHandler::MaoQiuJumpTo(CubeBuff* source, const CUBELINEROWDATA& cell) const {
    if (layer_) layer_->maoqiuJumpTo(source, cell);
}

void GameBuffHandler::restoreStatus() const {
    if (layer_) layer_->restoreStatus();
}

void GameBuffHandler::resetStatus() const {
    if (layer_) layer_->resetStatus();
}
