/*
 * Each lookup is a linear scan through `first` with its own predicate, returning a copy, so
 * callers never hold a pointer into the table.
 */
#include "data/BoardItemModels.h"

ITEMMAPSTR ItemMapModel::getDataWithIdAndKey(int id) const {
    return first([id](const ITEMMAPSTR& row) { return row.oriItemId == id; });
}

ITEMDATASTR ItemDataModel::getDataWithIdAndStatus(int kind, int status) const {
    return first([kind, status](const ITEMDATASTR& row) { return row.oriItemId == kind && row.oriItemStatus == status; });
}

// An unknown kind and status pair gives -1, the default record's type.
int ItemDataModel::getTypeWithIdAndStatus(int kind, int status) const {
    return getDataWithIdAndStatus(kind, status).oriItemType;
}

BUFFDATASTR ItemBuffModel::getDataStrWithId(int id) const {
    return first([id](const BUFFDATASTR& row) { return row.oriItemId == id; });
}

// Forms 3 and 5 match a row stored as 5 and 3; no row means a bonus of 0.
int ItemExtraScore::getScoreWithStatus(int a, int b) const {
    return first([a, b](const ITEMEXTRASCORE& row) {
               return (row.cubeStatus1 == a && row.cubeStatus2 == b) || (row.cubeStatus1 == b && row.cubeStatus2 == a);
           })
        .extraScore;
}
