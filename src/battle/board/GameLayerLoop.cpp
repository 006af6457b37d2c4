#include <algorithm>

#include "app/AnimationManager.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/GameEffectLayer.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/board/BoardCells.h"
#include "battle/board/CellHits.h"
#include "battle/board/GameLayer.h"
#include "battle/board/GameMenuLayerProtocal.h"
#include "battle/board/WaveRules.h"

namespace {

const char* const kRemovalSoundKey = "playDismissSound";

bool isSpecial(const CubeSprite* cube) { return cube->getCubeKindAfterDismiss() > DISMISS_NORMAL; }

}  // namespace

// Without fall cells a removal wave could not refill the board, so the board does not run.
void GameLayer::startLoop() {
    if (!fallCells_) return;
    schedule([this](float dt) { loopAllCubeCanDismiss(dt); }, 0, kLoopKey);
}

void GameLayer::loopAllCubeCanDismiss(float) {
    currentTime_ = ToolFunc::getCurrentTime();
    if (firstSwap_ && secondSwap_) stable_ = false;
    if (!stable_) {
        // A cube selected by a tap without a partner must not hold the cascade up.
        if (!firstSwap_ || !secondSwap_) checkPending_ = true;
        updateGameLogic();
        lastActivityTime_ = currentTime_;
        return;
    }
    if (!levelOver_ && effectLayer_) effectLayer_->showPingJiCharactor(wave_);
    if (wave_ > 0) endOfMove();
    wave_ = 0;
    if (remindVec_.empty()) {
        // A board that no deal can help stays stable, or the end of the level would wait for it
        // for ever.
        if (!isCanDismissCubeExist(false) && resetAllCubePlace()) {
            stable_ = false;
            lastActivityTime_ = currentTime_;
        }
        // A reshuffle still runs after the end, since its cascades score before the result; a hint
        // would only invite a touch that is no longer taken.
        if (!levelOver_ && currentTime_ - lastActivityTime_ > WaveRules::kHintIdleSeconds) {
            lastActivityTime_ = currentTime_;
            isCanDismissCubeExist(true);
        }
    }
    if (!remindVec_.empty()) lastActivityTime_ = currentTime_;
}

// Once per move, when the move and its cascades have settled.
void GameLayer::endOfMove() {
    for (CubeSprite* cube : cubeVec_) cube->qiPaoChangeToOther();
    allBuffChangeIfNeeded();
    ++movesMade_;
    NewbieGuideMgr::Instance()->BattleCheckNewbieGuide();
    if (!levelOver_ && menu_) menu_->isGameOver();
}

void GameLayer::updateGameLogic() {
    if (!checkPending_ || isCubeInActionMode()) return;
    bool found = false;
    const std::vector<CubeSprite*> moved = movedVec_;
    movedVec_.clear();
    // A moved cube queued by an earlier one is still examined: a run crossing it is not lost.
    for (CubeSprite* cube : moved) found = dealSingleCube(cube) || found;
    if (firstSwap_ && secondSwap_) {
        found = settleSwapPair() || found;
    } else {
        const std::vector<CubeSprite*> cubes = cubeVec_;
        for (CubeSprite* cube : cubes) {
            if (cube->getCubeType() != CUBETYPE_SILVER && !cube->isWillRemoveLater()) found = dealSingleCube(cube) || found;
        }
    }
    if (removeVec_.empty()) {
        stable_ = true;
        return;
    }
    dealDismissCubes(found);
}

void GameLayer::dealDismissCubes(bool found) {
    if (removeVec_.empty()) return;
    showDismissEffect();
    addAllSilverBeforDismiss();
    // With a special cube in the wave the blasts have already set the scores.
    if (std::none_of(removeVec_.begin(), removeVec_.end(), isSpecial)) {
        for (CubeSprite* cube : removeVec_) cube->setScore(WaveRules::waveScore(cube->getScore(), wave_));
    }
    const std::vector<CubeSprite*> queued = removeVec_;
    for (CubeSprite* cube : queued) removeOneQueuedCube(cube);
    ++wave_;
    ++totalWaves_;
    if (found) {
        setSelectedPos(nullptr);
        playDismissSoundWithDelay(wave_, fallStartDelay_);
    } else {
        SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "sound_swapfun.mp3");
    }
    dropNewCubes(found);
    dropNewCubes(found);
    removeVec_.clear();
    checkPending_ = false;
    clearSwapPair();
    for (CubeSprite* cube : cubeVec_) cube->setDismissWay(BLOCKSPLASHWAY_DEFAULT);
}

// A cube under a buff that forbids matching and a collectable stay; a cube under a vine stays and
// hits the vine; every other cube leaves with its score and the ice below it.
void GameLayer::removeOneQueuedCube(CubeSprite* cube) {
    const int line = cube->getLineNum(), row = cube->getRowNum();
    if (isMatchForbidden(cube) || cube->getCubeType() == CUBETYPE_COLLECTABLE) {
        cube->setWillRemoveLater(false);
        return;
    }
    if (cells_ && cells_->isManTengHere(line, row)) {
        showAddScore(cube->getPosition(), 1);
        dismissBuffCubes(cube);
        cube->setWillRemoveLater(false);
        cube->resetScore();
        return;
    }
    removeCubeFromCubeVec(cube);
    showAddScore(cube->getPosition(), 1);
    const int ice = cellHits_ ? cellHits_->getIceScore(line, row) : 0;
    cube->setScore(WaveRules::removalScore(cube->getScore(), ice, wave_, cube->getNewScoreTimes()));
    dismissBuffCubes(cube);
    dismissMapCubes(cube);
    cube->blocksplash();
}

void GameLayer::showAddScore(const engine::Vec2& point, int count) {
    const engine::Vec2 to = menu_ ? convertToNodeSpace(menu_->getScorePos()) : engine::Vec2();
    AnimationManager::getInstance()->ScoreCartoon(point, to, count, this);
}

void GameLayer::dismissBuffCubes(CubeSprite* cube) {
    if (cellHits_ && cube->getCubeType() != CUBETYPE_SILVER) cellHits_->hitBuffCells(cube);
}

void GameLayer::dismissMapCubes(CubeSprite* cube) {
    if (cellHits_ && cube->getCubeType() != CUBETYPE_SILVER) cellHits_->hitMapCells(cube);
}

void GameLayer::playDismissSoundWithDelay(int wave, float delay) {
    removalSoundName_ = WaveRules::removalSoundName(wave);
    scheduleOnce([this](float dt) { playDismissSound(dt); }, delay, kRemovalSoundKey);
}

void GameLayer::playDismissSound(float) {
    if (removalSoundName_.empty()) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + removalSoundName_);
    removalSoundName_.clear();
}

// The buffs may take the cells of plain movable cubes.
void GameLayer::allBuffChangeIfNeeded() {
    std::vector<CUBELINEROWDATA> freeCells;
    for (const CubeSprite* cube : cubeVec_) {
        const int type = cube->getCubeType();
        if (type == CUBETYPE_SILVER || type == CUBETYPE_COLLECTABLE || isHeldByMapItem(cube) || hasBuff(cube)) continue;
        freeCells.push_back({cube->getLineNum(), cube->getRowNum()});
    }
    if (cellHits_) cellHits_->allBuffChange(venomClearedThisMove_, freeCells);
    venomClearedThisMove_ = false;
}

bool GameLayer::hasBuff(const CubeSprite* cube) const {
    return cells_ && (cells_->isNoMoveBuffExist(cube->getLineNum(), cube->getRowNum()) ||
                      cells_->isManTengHere(cube->getLineNum(), cube->getRowNum()));
}
