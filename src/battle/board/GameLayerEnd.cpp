#include <algorithm>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/GameEffectLayer.h"
#include "battle/board/GameLayer.h"
#include "battle/board/GameMenuLayerProtocal.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace {

const char* const kResultWaitKey = "checkCanCallResult";
const char* const kBonusStepKey = "addAllAdvancedCubesForBT";
constexpr float kBonusStepSeconds = 0.1f;
constexpr float kLostResultDelay = 0.5f;
constexpr int kBonusCubeScore = 2500;
// Delayed calls of the end ride on carriers drawn above the cubes.
constexpr int kCarrierZ = 100;

}  // namespace

// The level is over: no rating texts from now on, later game-over posts are not heard, and the
// result waits until nothing animates. Runs once per level, whoever ends it. A post sent by
// another display (one of a battle just rebuilt, whose queued post arrives late) is not this
// level's end.
void GameLayer::onGameOverNotifi(engine::Ref* sender) {
    if (levelOver_) return;
    if (sender && sender != dynamic_cast<engine::Ref*>(menu_)) return;
    levelOver_ = true;
    NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::ONGAMEOVER);
    resultPending_ = true;
    // Registered after the per-frame loop, so each frame's check sees what the loop has just
    // started: the gap between two cascades never looks idle.
    schedule([this](float dt) { checkCanCallResult(dt); }, 0, kResultWaitKey);
}

bool GameLayer::isBoardIdle() const { return stable_ && !isCubeInActionMode(); }

void GameLayer::checkCanCallResult(float) {
    if (!isBoardIdle()) return;
    unschedule(kResultWaitKey);
    showGameResult();
    resultPending_ = false;
}

void GameLayer::runAfter(float seconds, std::function<void()> call) {
    engine::Node* carrier = engine::Node::create();
    addChild(carrier, kCarrierZ);
    carrier->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(call)), engine::RemoveSelf::create()}));
}

// No more swaps or items on the board; a lost level shows its result after a short wait, a won
// one plays its bonus time first.
void GameLayer::showGameResult() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    stopRemind();
    if (!menu_ || menu_->getResult() == 0) {
        runAfter(kLostResultDelay, [this] { showBounsTime(); });
        return;
    }
    const float banner = effectLayer_ ? effectLayer_->showBonusTimeEff() : 0;
    runAfter(banner, [this] { schduleAddAllAdvancedCubesForBT(); });
}

void GameLayer::showBounsTime() {
    if (menu_) menu_->showResult();
}

void GameLayer::schduleAddAllAdvancedCubesForBT() {
    schedule([this](float dt) { addAllAdvancedCubesForBT(dt); }, kBonusStepSeconds, kBonusStepKey);
}

// A special a removal wave can take: collectables and cubes under a buff that forbids matching
// stay where they are, so counting them would repeat the step for ever.
bool GameLayer::isBonusSpecial(const CubeSprite* cube) const {
    return cube->getCubeKindAfterDismiss() > DISMISS_NORMAL && cube->getCubeType() != CUBETYPE_COLLECTABLE &&
           !isMatchForbidden(cube);
}

void GameLayer::addAllAdvancedCubesForBT(float) {
    if (!isBoardIdle()) return;
    std::vector<CubeSprite*> specials;
    std::copy_if(cubeVec_.begin(), cubeVec_.end(), std::back_inserter(specials),
                 [this](const CubeSprite* cube) { return isBonusSpecial(cube); });
    if (!specials.empty()) {
        std::vector<CubeSprite*> chained;
        addAllCubesWithAdvanced(chained, specials);
        addCubeToRemoveVec(chained);
        dealDismissCubes(true);
        stable_ = false;
        return;
    }
    unschedule(kBonusStepKey);
    if (bonusFireDone_) {
        unschedule(kLoopKey);
        showBounsTime();
        return;
    }
    bonusFireDone_ = true;
    const std::vector<engine::Vec2> points = getRandCubeForBouns(menu_ ? menu_->getStepNum() : 0);
    if (effectLayer_) {
        runAfter(effectLayer_->showStepFire(points), [this] { schduleAddAllAdvancedCubesForBT(); });
        return;
    }
    // Without the effects layer the fires land at once.
    for (std::size_t i = 0; i < points.size(); ++i) {
        menu_->cutStepNum();
        onBounsTimeFired(nullptr);
    }
    schduleAddAllAdvancedCubesForBT();
}

// Normal movable cubes only: a collectable or a cube that a wave cannot take would never fire.
std::vector<engine::Vec2> GameLayer::getRandCubeForBouns(int count) {
    std::vector<CubeSprite*> candidates;
    for (CubeSprite* cube : cubeVec_) {
        if (cube->getCubeType() != CUBETYPE_NORMAL || cube->isFiredForBT() || isHeldByMapItem(cube) || isPinned(cube) ||
            isMatchForbidden(cube))
            continue;
        candidates.push_back(cube);
    }
    bonusVec_.clear();
    std::vector<engine::Vec2> points;
    const int n = std::min<int>(std::max(count, 0), static_cast<int>(candidates.size()));
    for (int i = 0; i < n; ++i) {
        const int pick = ToolFunc::getRandomNum(static_cast<int>(candidates.size()));
        CubeSprite* cube = candidates[pick];
        candidates.erase(candidates.begin() + pick);
        cube->setFiredForBT(true);
        bonusVec_.push_back(cube);
        points.push_back(worldPosition(cube));
    }
    return points;
}

// A fire landed: its cube is credited the bonus score and becomes a line or column cube.
void GameLayer::onBounsTimeFired(engine::Ref*) {
    if (!bonusVec_.empty()) {
        CubeSprite* cube = bonusVec_.front();
        bonusVec_.erase(bonusVec_.begin());
        const int score = cube->getScore();
        cube->setScore(kBonusCubeScore);
        cube->showScore();
        if (menu_) menu_->addScore(kBonusCubeScore);
        cube->setScore(score);
        cube->setCubeKindAfterDismiss(ToolFunc::getRandomNum(2) == 1 ? DISMISS_LINE : DISMISS_COLUMN);
    }
    if (bonusVec_.empty()) NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::ONBOUNSFIREACHIVEVE);
}
