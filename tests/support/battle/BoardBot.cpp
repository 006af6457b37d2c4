/*
 * Lets a BoardAutoPlayer play the board of a scene that must outlive the bot; summary combines the
 * result kept by play with the score the scene shows when summary is called.
 */
#include "support/battle/BoardBot.h"

#include "battle/GameMenuLayer.h"
#include "battle/GameScene.h"

BoardBot::BoardBot(GameScene* scene, int level)
    : scene_(scene), player_(scene->getBoard(), scene->getMenuLayer()), level_(level) {}

BoardAutoPlayer::Result BoardBot::play(long frameCap) {
    result_ = player_.play(frames_, frameCap);
    return result_;
}

std::string BoardBot::summary(long seed) const {
    const GameMenuLayer* display = scene_->getMenuLayer();
    // Without a menu layer the score is reported as 0.
    return BoardAutoPlayer::summaryLine(level_, seed, display ? static_cast<long>(display->getScore()) : 0, result_);
}
