#include "battle/board/BoardAutoPlayer.h"

#include <cstdio>

#include "app/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/GameCSMHandler.h"
#include "battle/GameCSMLayer.h"
#include "battle/GameMapBALayer.h"
#include "battle/GameMapHandler.h"
#include "battle/GameMapLayer.h"
#include "battle/board/BattleBoardCells.h"
#include "battle/board/GameLayer.h"
#include "battle/board/GameMenuLayerProtocal.h"
#include "battle/board/MoveSearch.h"
#include "battle/buff/GameBuffLayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace {

// A refused swap leaves the board resting; the player waits this long before the next try.
constexpr int kRetryFrames = 30;

}  // namespace

BoardAutoPlayer::BoardAutoPlayer() = default;

// The pieces leave with the player, and the facades forget them.
BoardAutoPlayer::~BoardAutoPlayer() {
    for (engine::Node* layer : layers_) {
        layer->removeFromParent();
        layer->release();
    }
    GameMapHandler::getInstance()->setMapLayers(nullptr, nullptr, nullptr);
    GameCSMHandler::getInstance()->setCSMLayers(nullptr);
}

// The layers place their pieces through the map facade, so it learns each layer as it comes.
bool BoardAutoPlayer::start(engine::Node* parent, int level, GameMenuLayerProtocal* menu) {
    GameMapHandler* map = GameMapHandler::getInstance();
    GameMapLayer* cellLayer = GameMapLayer::create(level, MAPDATA_CELLS);
    if (!cellLayer) return false;
    map->setMapLayers(cellLayer, nullptr, nullptr);
    GameMapBALayer* below = GameMapBALayer::create(level, MAPDATA_ICE_BELOW);
    GameMapBALayer* above = GameMapBALayer::create(level, MAPDATA_ICE_ABOVE);
    map->setMapLayers(cellLayer, below, above);
    GameCSMLayer* portals = GameCSMLayer::create(level);
    GameCSMHandler::getInstance()->setCSMLayers(portals);
    GameBuffLayer* buffs = GameBuffLayer::create(level);
    board_ = GameLayer::create();
    if (!below || !above || !buffs || !portals || !board_) return false;

    // Bottom to top as in a battle: cells, ice below, the board, ice above and rails, buffs, portals.
    layers_ = {cellLayer, below, board_, above, buffs, portals};
    for (engine::Node* layer : layers_) {
        layer->retain();
        parent->addChild(layer);
    }

    cells_ = std::make_unique<BattleBoardCells>(buffs);
    board_->setBoardCells(cells_.get());
    board_->setMenuLayer(menu);
    menu_ = menu;
    level_ = level;
    board_->startGame(level);
    return true;
}

// Stable with the wave back at 0: the end-of-move work of the last move has run.
bool BoardAutoPlayer::isBoardResting() const {
    return board_->isStable() && board_->getWave() == 0 && !board_->isCubeInActionMode() && !board_->getFirstSwapCube() &&
           !board_->getSecondSwapCube();
}

bool BoardAutoPlayer::isOver() const {
    if (!board_) return true;
    return board_->isLevelOver() || (menu_->getStepNum() <= 0 && isBoardResting());
}

void BoardAutoPlayer::beforeFrame() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (isOver() || !isBoardResting()) return;
    const FoundMove move = board_->findPossibleMove();
    if (!move.exists()) return;
    dragSwap(move);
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

BoardAutoPlayer::Result BoardAutoPlayer::play(void (*stepFrame)(void* context), void* context, long frameCap) {
    Result result;
    while (result.frames < frameCap && !isOver()) {
        beforeFrame();
        stepFrame(context);
        ++result.frames;
    }
    result.ended = isOver();
    if (board_) {
        result.moves = board_->getMovesMade();
        result.waves = board_->getTotalWaves();
    }
    return result;
}

std::string BoardAutoPlayer::summaryLine(int level, long seed, long score, const Result& result) {
    char line[160];
    std::snprintf(line, sizeof line, "level %d seed %ld score %ld moves %d waves %d frames %ld %s", level, seed, score,
                  result.moves, result.waves, result.frames, result.ended ? "end" : "cap");
    return line;
}
