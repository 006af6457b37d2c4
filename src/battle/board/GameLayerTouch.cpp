/*
 * Turns touches into item use, tap selection or swaps of two neighbouring cubes. A pair of taps
 * and a drag both store firstSwap_ and secondSwap_, call swapTwoCubes and set checkPending_.
 * settleSwapPair looks for matches around the stored pair and, without the free swap item, takes
 * an unmatched swap back. A refused swap clears the pair, which leaves settleSwapPair nothing to
 * do. Unless that item is chosen, a player's swap first records the board in snapshot_, from which
 * resetStatus rebuilds the cubes.
 */
#include <algorithm>

#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/GameEffectLayer.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/board/BoardCells.h"
#include "battle/board/BoardRules.h"
#include "battle/board/GameLayer.h"
#include "battle/board/GameMenuLayerProtocal.h"
#include "data/BoardItemModels.h"
#include "engine/core/Event.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

namespace {

// With this item chosen, touches still swap cubes, but no snapshot is taken and a swap without a
// match stays.
constexpr int kFreeSwapItem = 503;
constexpr int kHammerItem = 501;

CUBELINEROWDATA cellOf(const CubeSprite* cube) { return {cube->getLineNum(), cube->getRowNum()}; }

}  // namespace

engine::Vec2 GameLayer::toClipperSpace(engine::Touch* touch) const {
    return clipper_->convertToNodeSpace(touch->getLocation());
}

CubeSprite* GameLayer::cubeContaining(const engine::Vec2& point) const {
    for (CubeSprite* cube : cubeVec_) {
        if (cube->containsPoint(point)) return cube;
    }
    return nullptr;
}

engine::Vec2 GameLayer::worldPosition(CubeSprite* cube) const { return ToolFunc::getNodeWorldPos(cube); }

void GameLayer::clearSwapPair() {
    firstSwap_ = nullptr;
    secondSwap_ = nullptr;
}

// (3, 4) and (3, 5) differ by 0 and 1 and pass; the diagonal (3, 4) and (4, 5) differs by 1 and 1
// and fails, as does a cube with itself.
bool GameLayer::checkClickPointIsNearBy(CubeSprite* a, CubeSprite* b) {
    const int lines = std::abs(a->getLineNum() - b->getLineNum());
    const int rows = std::abs(a->getRowNum() - b->getRowNum());
    return (lines == 0 && rows == 1) || (rows == 0 && lines == 1);
}

// --- touches

bool GameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    stopRemind();
    if (isCubeInActionMode()) return true;

    const engine::Vec2 point = toClipperSpace(touch);
    firstSwap_ = cubeContaining(point);
    // Cubes are hit-tested in the clipper's space, but blocks and buffs in the layer's, so the
    // touch is converted twice.
    const engine::Vec2 layerPoint = convertToNodeSpace(touch->getLocation());
    CUBELINEROWDATA blockCell{-1, -1};
    CUBELINEROWDATA buffCell{-1, -1};
    const bool onBlock = cells_ && cells_->findBlockAbovePoint(layerPoint, blockCell);
    const bool onBuff = cells_ && cells_->findBuffAtPoint(layerPoint, buffCell);

    if (itemMode_ != -1 && itemMode_ != kFreeSwapItem && firstSwap_) {
        daojuUsedInCube(firstSwap_->getLineNum(), firstSwap_->getRowNum(), itemMode_);
        return true;
    }
    // The hammer also reaches cells without a cube.
    if (itemMode_ == kHammerItem && (onBlock || onBuff)) {
        const CUBELINEROWDATA cell = onBlock ? blockCell : buffCell;
        daojuUsedInCube(cell.line, cell.row, itemMode_);
        return true;
    }
    if (firstSwap_ && firstSwap_ != tapSelected_) beginTouchOnCube(firstSwap_);
    return true;
}

// A second tap on a neighbour of the tap-selected cube swaps the two; a tap elsewhere selects anew
// when the touch ends.
void GameLayer::beginTouchOnCube(CubeSprite* touched) {
    setSelectedPos(touched);
    if (highlight_) highlight_->setScale(cubeScale_);
    if (touchState_ != TouchState::Selected || !tapSelected_) {
        touchState_ = TouchState::Selected;
        return;
    }
    // The state stays Selected here, so onTouchEnded makes the touched cube the new tap selection.
    if (!checkClickPointIsNearBy(tapSelected_, touched)) return;
    CubeSprite* selected = tapSelected_;
    tapSelected_ = nullptr;
    // The pair is stored before the swap because a refusal clears it; storing it afterwards would
    // leave a refused pair to be settled.
    secondSwap_ = touched;
    firstSwap_ = selected;
    swapTwoCubes(selected, touched, true);
    checkPending_ = true;
    // Swapped keeps the rest of this touch from swapping again and onTouchEnded from selecting a
    // cube.
    touchState_ = TouchState::Swapped;
}

// A drag swaps as soon as the finger enters a neighbour, once per touch.
void GameLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!firstSwap_ || touchState_ == TouchState::Swapped || isCubeInActionMode()) return;
    const engine::Vec2 point = toClipperSpace(touch);
    if (firstSwap_->containsPoint(point)) return;

    secondSwap_ = nullptr;
    // LeftCube stops onTouchEnded from treating the drag as a tap, yet a later move of the same
    // touch may still reach a neighbour and swap.
    touchState_ = TouchState::LeftCube;
    const int line = firstSwap_->getLineNum();
    const int row = firstSwap_->getRowNum();
    const CUBELINEROWDATA neighbours[] = {{line, row - 1}, {line, row + 1}, {line - 1, row}, {line + 1, row}};
    for (const CUBELINEROWDATA& cell : neighbours) {
        CubeSprite* cube = getCubeWithLineRow(cell.line, cell.row);
        if (cube && cube->containsPoint(point)) {
            secondSwap_ = cube;
            break;
        }
    }
    if (!secondSwap_) {
        checkPending_ = false;
        return;
    }
    swapTwoCubes(firstSwap_, secondSwap_, true);
    checkPending_ = true;
    touchState_ = TouchState::Swapped;
}

void GameLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!isCubeInActionMode() && touchState_ == TouchState::Selected) tapSelected_ = firstSwap_;
}

// --- the guarded exchange

bool GameLayer::swapTwoCubes(CubeSprite* a, CubeSprite* b, bool byPlayer) {
    // A swap the tutorial refuses changes nothing on the board and is not settled later.
    if (a && b && !NewbieGuideMgr::Instance()->canExchange(worldPosition(a), worldPosition(b))) {
        // Only the pair is dropped here; refuseSwap would also clear the selection.
        clearSwapPair();
        return false;
    }
    // The null checks come first, since isSwapPinned uses both the cube and cells_ unchecked.
    if (!a || !b || !cells_ || isSwapPinned(a) || isSwapPinned(b)) {
        refuseSwap();
        return false;
    }
    a->setLocalZOrder(1);
    b->setLocalZOrder(0);
    // The rail test comes first because it also plays the blocked animation and sound.
    if (showRailActionOrNot(a, b) || !isTwoCubeCanSwap(a, b)) {
        refuseSwap();
        return false;
    }
    // The snapshot must precede exchangeCells, or an undo would return to the swapped board. The
    // swap back in settleSwapPair passes false, so it keeps the snapshot of the player's move.
    if (byPlayer && itemMode_ != kFreeSwapItem) restoreStatus();
    exchangeCells(a, b);
    creditSwapBonus(a, b);
    if (effectLayer_) {
        effectLayer_->advanceCubeExchange(static_cast<DISMISSINDEX>(a->getCubeKindAfterDismiss()),
                                          static_cast<DISMISSINDEX>(b->getCubeKindAfterDismiss()), worldPosition(a));
    }
    setAllCubeComIndex();
    sortCubeVec();
    return true;
}

bool GameLayer::isSwapPinned(const CubeSprite* cube) const {
    return cells_->isManTengHere(cube->getLineNum(), cube->getRowNum()) || isMatchForbidden(cube);
}

void GameLayer::refuseSwap() {
    clearSwapPair();
    setSelectedPos(nullptr);
}

bool GameLayer::showRailActionOrNot(CubeSprite* a, CubeSprite* b) {
    const CUBELINEROWDATA cellA = cellOf(a);
    const CUBELINEROWDATA cellB = cellOf(b);
    if (!cells_ || !cells_->isRailBetweenTwoCube(cellA, cellB)) return false;
    // Each cube shows the block on its own side, hence the exchanged arguments in the second call.
    a->showRailBlockAction(static_cast<RAILDIRECTION>(BoardRules::railSideFacing(cellA, cellB)));
    b->showRailBlockAction(static_cast<RAILDIRECTION>(BoardRules::railSideFacing(cellB, cellA)));
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "swapfun.mp3");
    return true;
}

bool GameLayer::isTwoCubeCanSwap(CubeSprite* a, CubeSprite* b) const {
    return cells_->isTwoCubeCanSwap(cellOf(a), cellOf(b)) && cells_->isBuffSwapAllowed(a, b);
}

// Asks what swapTwoCubes would decide, apart from the guide, without its effects: the rail is
// queried directly, because showRailActionOrNot would animate the cubes.
bool GameLayer::isPlayerSwapAllowed(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const {
    CubeSprite* cubeA = getCubeWithLineRow(a.line, a.row);
    CubeSprite* cubeB = getCubeWithLineRow(b.line, b.row);
    return cubeA && cubeB && cells_ && !isSwapPinned(cubeA) && !isSwapPinned(cubeB) && !cells_->isRailBetweenTwoCube(a, b) &&
           isTwoCubeCanSwap(cubeA, cubeB);
}

void GameLayer::exchangeCells(CubeSprite* a, CubeSprite* b) {
    // The place of a is saved before a is changed. With a on (2, 3) and b on (2, 4), a takes (2,
    // 4) and b gets the saved (2, 3); read from a by then, it would be (2, 4) again.
    const engine::Vec2 restA = a->getCubeOriPos();
    const CUBELINEROWDATA cellA = cellOf(a);
    a->moveToPosition(b->getPosition(), false);
    a->setLineAndRow(b->getLineNum(), b->getRowNum());
    a->setCubeOriPos(b->getCubeOriPos());
    b->moveToPosition(restA, false);
    b->setLineAndRow(cellA.line, cellA.row);
    b->setCubeOriPos(restA);
}

// Each cube takes half of the pair's bonus, so an odd bonus loses a point.
void GameLayer::creditSwapBonus(CubeSprite* a, CubeSprite* b) {
    const int bonus =
        ItemExtraScore::getInstance()->getScoreWithStatus(a->getCubeKindAfterDismiss(), b->getCubeKindAfterDismiss());
    if (bonus <= 0) return;
    // A bonus of 15 gives each cube 7, 14 in all.
    a->setScore(a->getScore() + bonus / 2);
    b->setScore(b->getScore() + bonus / 2);
}

void GameLayer::playSwapSuccessSound(CubeSprite* a, CubeSprite* b) {
    const char* sound = BoardRules::swapSuccessSound(a->getCubeKindAfterDismiss(), b->getCubeKindAfterDismiss());
    if (sound) SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + sound);
}

// --- settling a swap

bool GameLayer::settleSwapPair() {
    // Local copies, as a refused swap back clears the members.
    CubeSprite* first = firstSwap_;
    CubeSprite* second = secondSwap_;
    if (!first || !second) return false;

    bool matched = checkTwoCats(first, second);
    // The check stands left of the ||, so it runs even after an earlier match; the other way
    // round, the first match would suppress the later checks.
    matched = checkWholeSameCube(first, second) || matched;
    matched = checkDiffAdvanceCubes(first, second) || matched;
    for (CubeSprite* cube : {first, second}) {
        if (!cube->isWillRemoveLater()) matched = dealSingleCube(cube) || matched;
    }

    if (!matched) {
        setSelectedPos(nullptr);
        if (itemMode_ != kFreeSwapItem) swapTwoCubes(first, second, false);
    } else {
        if (menu_) menu_->cutStepNum();
        NewbieGuideMgr::Instance()->TouchOver();
        playSwapSuccessSound(first, second);
    }
    // The free swap counts as used whether or not it made a match.
    if (itemMode_ == kFreeSwapItem) announceItemUsed(nullptr);
    clearSwapPair();
    return matched;
}

// --- undo

void GameLayer::restoreStatus() {
    // The previous record is dropped, so only the latest recorded board can be brought back.
    snapshot_.clear();
    for (CubeSprite* cube : cubeVec_) {
        snapshot_.push_back({cube->getCubeKind(), cube->getCubeKindAfterDismiss(), cube->getLineNum(), cube->getRowNum()});
    }
    if (!cells_) return;
    cells_->restoreMapStatus();
    cells_->restoreBuffStatus();
}

// The cubes come back by kind and form only; moves, score and collectable counts stay.
void GameLayer::resetStatus() {
    if (!snapshot_.empty()) {
        // Iterating over a copy lets removeCubeFromBoard change cubeVec_ during the loop.
        const std::vector<CubeSprite*> old = cubeVec_;
        for (CubeSprite* cube : old) removeCubeFromBoard(cube);
        stopRemind();
        for (const GAMECUBESTATUS& record : snapshot_) {
            CubeSprite* cube = CubeSprite::create(cubeScale_);
            if (!cube) continue;
            cube->setCubeData(record.kind, record.dismissIndex);
            placeCube(cube, record.line, record.row);
        }
        // Emptied so that a second undo leaves the cubes alone.
        snapshot_.clear();
        setAllCubeComIndex();
        sortCubeVec();
    }
    if (!cells_) return;
    cells_->resetMapStatus();
    cells_->resetBuffStatus();
}
