#include "support/battle/BoardBot.h"

#include "engine/core/Director.h"
#include "engine/services/WallClock.h"

namespace {

void stepFrame(void* context) {
    long& frames = *static_cast<long*>(context);
    engine::Director::getInstance()->mainLoop(1.f / 60);
    if (++frames % 60 == 0) engine::WallClock::advance(1);
}

}  // namespace

BoardBot::BoardBot(GameLayer* board, int level, int moves) : player_(board, &menu), level_(level) {
    menu.steps = moves;
}

BoardAutoPlayer::Result BoardBot::play(long frameCap) {
    result_ = player_.play(stepFrame, &frames_, frameCap);
    return result_;
}

std::string BoardBot::summary(long seed) const { return BoardAutoPlayer::summaryLine(level_, seed, menu.score, result_); }
