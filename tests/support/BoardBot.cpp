/*
 * Plays one level through a BoardAutoPlayer: start fixes the level and the moves, play runs frames
 * up to a cap and keeps the result, and summary reports that kept result, so it belongs after
 * play.
 */
#include "support/BoardBot.h"

#include "engine/core/Director.h"
#include "engine/services/WallClock.h"

namespace {

void stepFrame(void* context) {
    long& frames = *static_cast<long*>(context);
    engine::Director::getInstance()->mainLoop(1.f / 60);
    // Sixty frames of 1/60 s make one second, so the wall clock keeps pace with the frames.
    if (++frames % 60 == 0) engine::WallClock::advance(1);
}

}  // namespace

bool BoardBot::start(engine::Node* parent, int level, int moves) {
    level_ = level;
    menu.steps = moves;
    return player.start(parent, level, &menu);
}

BoardAutoPlayer::Result BoardBot::play(long frameCap) {
    result_ = player.play(stepFrame, &frames_, frameCap);
    return result_;
}

std::string BoardBot::summary(long seed) const {
    return BoardAutoPlayer::summaryLine(level_, seed, menu.score, result_);
}
