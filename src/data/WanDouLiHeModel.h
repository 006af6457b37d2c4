#pragma once

#include <string>
#include <vector>

#include "base/Singleton.h"

// Per-level settings beside the grids: collectables, the gift-box item and the board shift.
struct WANDOULIHEDATASTR {
    int checkpointId = -1;
    int lihe_daoju = -1;        // item granted by a cleared gift-box cube
    int wandou_num = 0;         // collectables dropped in all
    int wandou_id = -1;         // cube kind of the collectables
    std::string wandou_rand;    // chance value of each collectable, joined by ";"
    std::string wandou_step;    // latest move of each collectable, joined by ";"
    std::string wandou_dropLines;  // exit columns counted from 1, joined by ";"
    int rightMove = 0;          // 1: the board is drawn half a cell further right
    int upMove = 0;             // 1: the board is drawn half a cell higher
};

class WanDouLiHeModel : public Singleton<WanDouLiHeModel> {
public:
    void setData(std::vector<WANDOULIHEDATASTR> rows) { rows_ = std::move(rows); }

    // The first record of the level, or one of defaults.
    WANDOULIHEDATASTR getDataStrWithId(int level) const;
    int getLiHeDaoJuId(int level) const { return getDataStrWithId(level).lihe_daoju; }
    int getTotalWanDouNum(int level) const { return getDataStrWithId(level).wandou_num; }
    int getWanDouId(int level) const { return getDataStrWithId(level).wandou_id; }
    std::string getWanDouDropLine(int level) const { return getDataStrWithId(level).wandou_dropLines; }
    int getRandWithIdAndWanDouNum(int level, int n) const;
    int getMaxStepWithIdAndWanDouNum(int level, int n) const;
    bool shouldRightMove(int level) const { return getDataStrWithId(level).rightMove == 1; }
    bool shouldUpMove(int level) const { return getDataStrWithId(level).upMove == 1; }

    const std::vector<WANDOULIHEDATASTR>& getAllData() const { return rows_; }

private:
    friend class Singleton<WanDouLiHeModel>;
    WanDouLiHeModel() = default;
    std::vector<WANDOULIHEDATASTR> rows_;
};
