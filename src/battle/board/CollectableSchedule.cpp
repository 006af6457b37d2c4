/*
 * Decides for each new cube whether one of the level's collectables falls in with it, counting the
 * drops against the level's total.
 */
#include "battle/board/CollectableSchedule.h"

#include "base/ToolFunc.h"
#include "data/WanDouLiHeModel.h"

void CollectableSchedule::start(int level, int total, int droppedAtStart) {
    level_ = level;
    total_ = total;
    dropped_ = droppedAtStart;
    justLeft_ = false;
}

int CollectableSchedule::takeIfDue(int movesMade) {
    if (dropped_ >= total_) return -1;
    const WanDouLiHeModel* model = WanDouLiHeModel::getInstance();
    const int chance = model->getRandWithIdAndWanDouNum(level_, dropped_ + 1);
    const int latestMove = model->getMaxStepWithIdAndWanDouNum(level_, dropped_ + 1);
    // The chance is not rolled once the latest move is reached: a latestMove of 10 forces the drop
    // from movesMade 9 on.
    const bool due = movesMade + 1 >= latestMove || ToolFunc::getRandomNum(100) + 1 < chance || justLeft_;
    if (!due) return -1;
    ++dropped_;
    justLeft_ = false;
    return model->getWanDouId(level_);
}
