#include "battle/board/BoardAutoPlayer.h"

#include <cstdio>

#include "base/NotificationCenterExtra.h"
#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/GameMenuLayer.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/board/GameLayer.h"
#include "battle/board/MoveSearch.h"
#include "battle/board/SwapBoardReader.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"

namespace {

// A refused swap leaves the board resting; the player waits this long before the next try.
constexpr int kRetryFrames = 30;

}  // namespace

BoardAutoPlayer::BoardAutoPlayer(GameLayer* board, GameMenuLayer* display) : board_(board), display_(display) {}

// Stable with the wave back at 0: the end-of-move work of the last move has run. The buffs
// answer that work through the delayed posts (a furball jumps, venom spreads) on the next drain;
// until those are delivered the board is not yet the one the next move meets.
bool BoardAutoPlayer::isBoardResting() const {
    return board_->isStable() && board_->getWave() == 0 && !board_->isCubeInActionMode() && !board_->getFirstSwapCube() &&
           !board_->getSecondSwapCube() && NotificationCenterExtra::getInstance()->queuedCount() == 0;
}

bool BoardAutoPlayer::isOver() const { return display_->getOutcome().shown; }

void BoardAutoPlayer::beforeFrame() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    // The player reads the goal (and meets the level's tutorial) before the first swap. The
    // keep-playing offer covers the board: a touch meant for a cube would land on its buttons.
    if (!display_->isGoalIntroOver() || board_->isLevelOver() || display_->isOfferOpen() || !isBoardResting()) return;
    noteRefusedSwap();
    const RatedSwap swap = chooseSwap();
    if (!swap.exists()) {
        tapSkipWhileGuided();
        return;
    }
    dragSwap(swap.from, swap.to);
    tried_ = swap;
    movesWhenTried_ = board_->getMovesMade();
    cooldown_ = kRetryFrames;
}

void BoardAutoPlayer::noteRefusedSwap() {
    if (tried_.exists() && board_->getMovesMade() == movesWhenTried_) {
        refused_.push_back(tried_);
    } else {
        refused_.clear();
    }
    tried_ = {};
}

bool BoardAutoPlayer::isSwapAllowed(const CUBELINEROWDATA& from, const CUBELINEROWDATA& to) const {
    for (const RatedSwap& swap : refused_) {
        if (swap.from == from && swap.to == to) return false;
    }
    CubeSprite* cubeFrom = board_->getCubeWithLineRow(from.line, from.row);
    CubeSprite* cubeTo = board_->getCubeWithLineRow(to.line, to.row);
    return cubeFrom && cubeTo && board_->isPlayerSwapAllowed(from, to) &&
           NewbieGuideMgr::Instance()->canExchange(ToolFunc::getNodeWorldPos(cubeFrom), ToolFunc::getNodeWorldPos(cubeTo));
}

// A guided step wants its swap dragged the way its hand shows: from the third cube into the gap,
// as the move search finds it.
RatedSwap BoardAutoPlayer::chooseSwap() const {
    const MoveSearch::CanSwap allowed = [this](const CUBELINEROWDATA& from, const CUBELINEROWDATA& to) {
        return isSwapAllowed(from, to);
    };
    const FoundMove guided = NewbieGuideMgr::Instance()->isGuideExist() ? board_->findPossibleMove(allowed) : FoundMove{};
    if (guided.exists()) return {guided.from, guided.to, 0};
    const RatedSwap rated =
        SwapRating::best(SwapBoardReader::readBoard(*board_), SwapBoardReader::readGoal(*display_), allowed);
    if (rated.exists()) return rated;
    const FoundMove found = board_->findPossibleMove(allowed);
    if (!found.exists()) return {};
    return {found.from, found.to, 0};
}

// Only a built step has its skip button.
void BoardAutoPlayer::tapSkipWhileGuided() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* guide = scene ? dynamic_cast<NewbieGuideLayer*>(scene->getChildByTag(NewbieGuideMgr::kGuideLayerTag)) : nullptr;
    if (!guide || !guide->getMaskNode()) return;
    const engine::Vec2 skip(NewbieGuideLayer::kSkipButtonX,
                            engine::Director::getInstance()->getVisibleSize().height - NewbieGuideLayer::kSkipButtonFromTop);
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    using Phase = engine::EventTouch::Phase;
    input->queueTouch(Phase::BEGAN, ++touchId_, skip);
    input->queueTouch(Phase::ENDED, touchId_, skip);
    cooldown_ = kRetryFrames;
}

// Pressed on the cube that moves, dragged onto its neighbour, released there: all in one frame.
void BoardAutoPlayer::dragSwap(const CUBELINEROWDATA& fromCell, const CUBELINEROWDATA& toCell) {
    CubeSprite* from = board_->getCubeWithLineRow(fromCell.line, fromCell.row);
    CubeSprite* to = board_->getCubeWithLineRow(toCell.line, toCell.row);
    if (!from || !to) return;
    const engine::Vec2 start = ToolFunc::getNodeWorldPos(from);
    const engine::Vec2 end = ToolFunc::getNodeWorldPos(to);
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    using Phase = engine::EventTouch::Phase;
    input->queueTouch(Phase::BEGAN, ++touchId_, start);
    input->queueTouch(Phase::MOVED, touchId_, end);
    input->queueTouch(Phase::ENDED, touchId_, end);
}

BoardAutoPlayer::Result BoardAutoPlayer::play(AutoPlayFrameStepper& stepper, long frameCap) {
    Result result;
    while (result.frames < frameCap && !isOver()) {
        beforeFrame();
        stepper.step();
        ++result.frames;
    }
    result.ended = isOver();
    result.moves = board_->getMovesMade();
    result.waves = board_->getTotalWaves();
    result.won = display_->getOutcome().won;
    result.stars = display_->getOutcome().stars;
    return result;
}

std::string BoardAutoPlayer::summaryLine(int level, long seed, long score, const Result& result) {
    char line[200];
    std::snprintf(line, sizeof line, "level %d seed %ld score %ld moves %d waves %d frames %ld", level, seed, score,
                  result.moves, result.waves, result.frames);
    std::string text = line;
    if (!result.ended) return text + " cap";
    if (!result.won) return text + " result lost";
    return text + " result won stars " + std::to_string(result.stars);
}
