#include "support/battle/BoardBot.h"

BoardBot::BoardBot(GameLayer* board, int level, int moves) : player_(board, &menu), level_(level) {
    menu.steps = moves;
}

BoardAutoPlayer::Result BoardBot::play(long frameCap) {
    result_ = player_.play(frames_, frameCap);
    return result_;
}

std::string BoardBot::summary(long seed) const { return BoardAutoPlayer::summaryLine(level_, seed, menu.score, result_); }
