#pragma once

#include "data/BoardItemModels.h"

// One row of the cube table, as the battle fixtures write their own small tables.
inline ITEMDATASTR cubeRow(int kind, int type, int status, int score, float scoreTimes = 1.0f, int extraScore = 0) {
    ITEMDATASTR row;
    row.oriItemId = kind;
    row.oriItemType = type;
    row.oriItemStatus = status;
    row.oriItemScore = score;
    row.oriItemScoreTimes = scoreTimes;
    row.oriItemExtraScore = extraScore;
    return row;
}
