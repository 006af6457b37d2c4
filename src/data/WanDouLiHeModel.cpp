/*
 * Finds a level's settings by scanning the rows in order; the list getters pass its joined texts
 * on.
 */
#include "data/WanDouLiHeModel.h"

#include "data/DataText.h"

WANDOULIHEDATASTR WanDouLiHeModel::getDataStrWithId(int level) const {
    for (const WANDOULIHEDATASTR& row : rows_) {
        if (row.checkpointId == level) return row;
    }
    // An unknown level gets -1 ids and empty lists.
    return WANDOULIHEDATASTR();
}

int WanDouLiHeModel::getRandWithIdAndWanDouNum(int level, int n) const {
    return DataText::nthNumber(getDataStrWithId(level).wandou_rand, n);
}

int WanDouLiHeModel::getMaxStepWithIdAndWanDouNum(int level, int n) const {
    return DataText::nthNumber(getDataStrWithId(level).wandou_step, n);
}
