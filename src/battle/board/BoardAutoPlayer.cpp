#include "battle/board/BoardAutoPlayer.h"

#include <cstdio>

#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/GameMenuLayer.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/board/GameLayer.h"
#include "battle/board/MoveSearch.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"

namespace {

// A refused swap leaves the board resting; the player waits this long before the next try.
constexpr int kRetryFrames = 30;

}  // namespace

BoardAutoPlayer::BoardAutoPlayer(GameLayer* board, GameMenuLayer* display) : board_(board), display_(display) {}

// Stable with the wave back at 0: the end-of-move work of the last move has run.
bool BoardAutoPlayer::isBoardResting() const {
    return board_->isStable() && board_->getWave() == 0 && !board_->isCubeInActionMode() && !board_->getFirstSwapCube() &&
           !board_->getSecondSwapCube();
}

bool BoardAutoPlayer::isOver() const { return display_->getOutcome().shown; }

void BoardAutoPlayer::beforeFrame() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (board_->isLevelOver() || !isBoardResting()) return;
    const FoundMove move = findAllowedMove();
    if (!move.exists()) {
        tapSkipWhileGuided();
        return;
    }
    dragSwap(move);
    cooldown_ = kRetryFrames;
}

FoundMove BoardAutoPlayer::findAllowedMove() const {
    const GameLayer* board = board_;
    return board_->findPossibleMove([board](const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) {
        CubeSprite* cubeA = board->getCubeWithLineRow(a.line, a.row);
        CubeSprite* cubeB = board->getCubeWithLineRow(b.line, b.row);
        return cubeA && cubeB &&
               NewbieGuideMgr::Instance()->canExchange(ToolFunc::getNodeWorldPos(cubeA), ToolFunc::getNodeWorldPos(cubeB));
    });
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
void BoardAutoPlayer::dragSwap(const FoundMove& move) {
    CubeSprite* from = board_->getCubeWithLineRow(move.from.line, move.from.row);
    CubeSprite* to = board_->getCubeWithLineRow(move.to.line, move.to.row);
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
