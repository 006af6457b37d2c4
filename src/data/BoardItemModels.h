#pragma once

#include <string>
#include <vector>

#include "base/Singleton.h"

// The things that can appear on a board, independent of any level. Every row is kept in file
// order and a lookup answers the first row that matches, or a record of defaults.

struct ITEMMAPSTR {  // "itemMapConfig.json": items lying on cells
    int oriItemId = -1;
    std::string oriItemName;
    int oriItemType = -1;
    int oriItemOrder = 0;
    std::string oriItemIconName;  // picture pattern under "game/" taking the frame number
    int oriItemActNum = 0;
    float oriItemActTime = 0;
    int oriItemScore = 0;
    float oriItemScoreTimes = 0;
};

struct ITEMDATASTR {  // "itemCubeConfig.json": cubes by kind and status
    int oriItemId = -1;
    int oriItemType = -1;
    int oriItemStatus = -1;
    int oriItemActNum = 0;
    float oriItemActTime = 0;
    std::string oriItemIconName;
    int oriItemScore = 0;
    float oriItemScoreTimes = 0;
    int oriItemExtraScore = 0;
};

struct BUFFDATASTR {  // "itemBuffConfig.json": buffs with up to four stages and a dying animation
    int oriItemId = -1;
    int oriItemType = -1;
    std::string oriItemIconStatus1Name;
    int oriItemActStatus1Num = 0;
    float oriItemActStatus1Time = 0;
    int oriItemStatus2Id = -1;
    std::string oriItemIconStatus2Name;
    int oriItemActStatus2Num = 0;
    float oriItemActStatus2Time = 0;
    int oriItemStatus3Id = -1;
    std::string oriItemIconStatus3Name;
    int oriItemActStatus3Num = 0;
    float oriItemActStatus3Time = 0;
    int oriItemStatus4Id = -1;
    std::string oriItemIconStatus4Name;
    int oriItemActStatus4Num = 0;
    float oriItemActStatus4Time = 0;
    std::string oriItemDieName;
    int oriItemActDieNum = 0;
    float oriItemActDieTime = 0;
    int oriItemStatusNum = 0;
    int oriItemScore = 0;
    float oriItemScoreTimes = 0;
};

struct ITEMEXTRASCORE {  // "extraSwapScore.json": bonus for swapping two cubes of given forms
    int cubeStatus1 = -1;
    int cubeStatus2 = -1;
    int extraScore = 0;
};

template <class Record>
class BoardTable {
public:
    void setData(std::vector<Record> rows) { rows_ = std::move(rows); }
    const std::vector<Record>& getAllData() const { return rows_; }

protected:
    BoardTable() = default;

    template <class Match>
    Record first(Match match) const {
        for (const Record& row : rows_) {
            if (match(row)) return row;
        }
        return Record();
    }

private:
    std::vector<Record> rows_;
};

class ItemMapModel : public BoardTable<ITEMMAPSTR>, public Singleton<ItemMapModel> {
public:
    ITEMMAPSTR getDataWithIdAndKey(int id) const;

private:
    friend class Singleton<ItemMapModel>;
    ItemMapModel() = default;
};

class ItemDataModel : public BoardTable<ITEMDATASTR>, public Singleton<ItemDataModel> {
public:
    ITEMDATASTR getDataWithIdAndStatus(int kind, int status) const;
    int getTypeWithIdAndStatus(int kind, int status) const;

private:
    friend class Singleton<ItemDataModel>;
    ItemDataModel() = default;
};

class ItemBuffModel : public BoardTable<BUFFDATASTR>, public Singleton<ItemBuffModel> {
public:
    BUFFDATASTR getDataStrWithId(int id) const;

private:
    friend class Singleton<ItemBuffModel>;
    ItemBuffModel() = default;
};

class ItemExtraScore : public BoardTable<ITEMEXTRASCORE>, public Singleton<ItemExtraScore> {
public:
    // Either order of the two forms.
    int getScoreWithStatus(int a, int b) const;

private:
    friend class Singleton<ItemExtraScore>;
    ItemExtraScore() = default;
};
