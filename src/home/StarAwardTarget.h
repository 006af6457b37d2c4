#pragma once

#include "data/RewardModels.h"
#include "data/player/UserDataModel.h"

// The star count of the next star reward: the row of the player's reward rank. Once every row
// is claimed there is no row for the rank and the target is 0, which the screens show as
// nothing left to claim rather than as a reward at 0 stars.
inline int currentStarTarget() {
    return StarAwardModel::getInstance()->getStarNumWithRank(UserDataModel::getInstance()->getUserData().starRank);
}
