/*
 * Answers the board's questions about cells by passing each on to the object that knows: the map
 * handler for blocks and rails, the portal handler for portals, the buff layer for whatever lies
 * on the cells. Along the way, pointers to blocks and buffs mostly become line and row pairs, so
 * the callers need not know those classes. Without a buff layer, questions get the answer of a
 * level with no buffs and commands do nothing.
 */
#include "battle/board/BattleBoardCells.h"

#include "battle/CubeBlock.h"
#include "battle/GameCSMHandler.h"
#include "battle/GameMapHandler.h"
#include "battle/buff/CubeBuff.h"
#include "battle/buff/GameBuffLayer.h"

namespace {

GameCSMHandler* portals() { return GameCSMHandler::getInstance(); }

// Turns a neighbour lookup into plain coordinates. No block becomes {-1, -1}, which callers must
// test for before using it as a cell.
CUBELINEROWDATA cellOf(const NEXTBLOCKSTR& next) {
    if (!next.block) return {-1, -1};
    return {next.block->getLineNum(), next.block->getRowNum()};
}

}  // namespace

bool BattleBoardCells::isCubeBlockExist(int line, int row) const { return map()->isCubeBlockExist(line, row); }

engine::Vec2 BattleBoardCells::getPosWithLineRow(int line, int row) const { return map()->getPosWithLineRow(line, row); }

int BattleBoardCells::getLowestLineNumWithRow(int row) const { return map()->getLowestLineNumWithRow(row); }

bool BattleBoardCells::isRailBetweenTwoCube(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const {
    return map()->isRailBetweenTwoCube(a, b);
}

bool BattleBoardCells::isTwoCubeCanSwap(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const {
    return map()->isTwoCubeCanSwap(a, b);
}

bool BattleBoardCells::isNoMoveBlockHere(int line, int row) const { return map()->isNoMoveBlockHere(line, row); }

// On false the cell is left as the caller passed it, so only a true result makes it usable.
bool BattleBoardCells::findBlockAbovePoint(const engine::Vec2& point, CUBELINEROWDATA& cell) const {
    const CubeBlock* block = map()->isBlockContainsPoint(point);
    if (!block) return false;
    cell = {block->getLineNum(), block->getRowNum()};
    return true;
}

void BattleBoardCells::restoreMapStatus() { map()->restoreStatus(); }

void BattleBoardCells::resetMapStatus() { map()->resetStatus(); }

// The null test comes first, so a missing layer reads as nothing here.
bool BattleBoardCells::isManTengHere(int line, int row) const { return buffs_ && buffs_->isManTengHere(line, row); }

bool BattleBoardCells::isDismissRestrictBuffExist(int line, int row) const {
    return buffs_ && buffs_->isDismissRestrictBuffExist(line, row);
}

bool BattleBoardCells::isNoMoveBuffExist(int line, int row) const {
    return buffs_ && buffs_->isNoMoveBuffExist(line, row);
}

// The one buff question whose default is true: with no layer, no buff can forbid the swap.
// Answering false like the others would block every swap in such a level.
bool BattleBoardCells::isBuffSwapAllowed(CubeSprite* a, CubeSprite* b) const {
    return !buffs_ || buffs_->isTwoCubeCanSwap(a, b);
}

// False without a layer, so a caller waiting for the buffs to finish is not held up.
bool BattleBoardCells::isAnyBuffInAction() const { return buffs_ && buffs_->isAnyBuffInActionMode(); }

// Same contract as findBlockAbovePoint: the cell is written only when a buff is found, and a
// missing layer counts as none found.
bool BattleBoardCells::findBuffAtPoint(const engine::Vec2& point, CUBELINEROWDATA& cell) const {
    const CubeBuff* buff = buffs_ ? buffs_->isBuffContainsPoint(point) : nullptr;
    if (!buff) return false;
    cell = {buff->getLineNum(), buff->getRowNum()};
    return true;
}

// Map and buffs are restored by separate calls; this one leaves the map's status alone, as
// restoreMapStatus leaves the buffs'.
void BattleBoardCells::restoreBuffStatus() {
    if (buffs_) buffs_->restoreStatus();
}

void BattleBoardCells::resetBuffStatus() {
    if (buffs_) buffs_->resetStatus();
}

std::vector<CUBELINEROWDATA> BattleBoardCells::getAllFirstUpCSM() const { return portals()->getAllFirstUpCSM(); }

CUBELINEROWDATA BattleBoardCells::getTopCSMWithLineRow(int line, int row) const {
    return portals()->getTopCSMWithLineRow(line, row);
}

CUBELINEROWDATA BattleBoardCells::getBottomCSMWithLineRow(int line, int row) const {
    return portals()->getBottomCSMWithLineRow(line, row);
}

bool BattleBoardCells::isBlockCanMove(int line, int row) const { return map()->isBlockCanMove(line, row); }

// The ignoreRails choice is handed on unchanged; the left and right lookups below have no such
// choice.
CUBELINEROWDATA BattleBoardCells::getNextDownCell(int line, int row, bool ignoreRails) const {
    return cellOf(map()->getNextDownBlockWithLineRow(line, row, ignoreRails));
}

CUBELINEROWDATA BattleBoardCells::getNextLeftCell(int line, int row) const {
    return cellOf(map()->getNextLeftBlockWithLineRow(line, row));
}

CUBELINEROWDATA BattleBoardCells::getNextRightCell(int line, int row) const {
    return cellOf(map()->getNextRightBlockWithLineRow(line, row));
}

bool BattleBoardCells::isRailBetweenDownCube(int line, int row) const { return map()->isRailBetweenDownCube(line, row); }

int BattleBoardCells::getIceScore(int line, int row) const { return map()->getIceScore(line, row); }

// Reaches the map's blocks only. The buffs hear of the same removed cube through hitBuffCells, so
// a removal that should affect both needs both calls.
void BattleBoardCells::hitMapCells(CubeSprite* removed) { map()->blocksplashed(removed); }

void BattleBoardCells::hitBuffCells(CubeSprite* removed) {
    if (buffs_) buffs_->blocksplashed(removed);
}

void BattleBoardCells::allBuffChange(bool venomCleared, const std::vector<CUBELINEROWDATA>& freeCells) {
    if (buffs_) buffs_->allBuffDivide(venomCleared, freeCells);
}

// The venom pointer goes to the layer unchecked, as does the furball in the two methods below; the
// target cell is the caller's choice.
void BattleBoardCells::DuYeDivideTo(CubeBuff* venom, const CUBELINEROWDATA& cell) {
    if (buffs_) buffs_->duYeDivideTo(venom, cell);
}

void BattleBoardCells::MaoQiuDivideTo(CubeBuff* furball, const CUBELINEROWDATA& cell) {
    if (buffs_) buffs_->maoqiuDivideTo(furball, cell);
}

void BattleBoardCells::MaoQiuJumpTo(CubeBuff* furball, const CUBELINEROWDATA& cell) {
    if (buffs_) buffs_->maoqiuJumpTo(furball, cell);
}

// Null means either no buff layer or whatever the layer reports as null, so callers cannot tell
// the two apart.
CubeBuff* BattleBoardCells::getCubeBuff(int line, int row) const {
    return buffs_ ? buffs_->getCubeBuffWithLineRow(line, row) : nullptr;
}

void BattleBoardCells::allHeiSeMaoQiuChange() {
    if (buffs_) buffs_->allHeiSeMaoQiuDivide();
}
