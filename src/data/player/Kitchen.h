#pragma once

#include <map>

#include "data/player/OwningMap.h"

// The kind of a food: the TYPE of the food table and of a slot.
enum FoodType {
    FOOD_EMPTY = 0,
    FOOD_ENERGY = 1,
    FOOD_SILVER = 2,
    FOOD_GOLD = 3,
};

// One food slot as the game server reports it: the countdown left in minutes and seconds.
class FoodElem {
public:
    virtual ~FoodElem() = default;

    virtual int getMon() const { return mon_; }
    virtual void setMon(int value) { mon_ = value; }
    virtual int getSec() const { return sec_; }
    virtual void setSec(int value) { sec_ = value; }
    virtual int getLv() const { return lv_; }
    virtual void setLv(int value) { lv_ = value; }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    virtual int getChangeTime() const { return changeTime_; }
    virtual void setChangeTime(int value) { changeTime_ = value; }
    virtual bool getStop() const { return stop_; }
    virtual void setStop(bool value) { stop_ = value; }

private:
    int mon_ = 30;
    int sec_ = 0;
    int lv_ = 0;
    int type_ = FOOD_EMPTY;
    int changeTime_ = 0;
    bool stop_ = true;
};

// The player's kitchen: its level, the picks left and up to four food slots (numbered 0 to 3),
// filled from the game server's food list; not saved.
class Kitchen {
public:
    virtual ~Kitchen() = default;

    virtual int getLv() const { return lv_; }
    virtual void setLv(int value) { lv_ = value; }
    virtual int getPickNum() const { return pickNum_; }
    virtual void setPickNum(int value) { pickNum_ = value; }

    // The slots are shared with the kitchen, which frees them.
    std::map<int, FoodElem*> getFoodList() const { return slots_.all(); }
    // Frees the current slots and takes ownership of the given ones.
    void setData(const std::map<int, FoodElem*>& slots) { slots_.replace(slots); }
    void unLoad() { slots_.clear(); }
    int load() { return 1; }
    FoodElem* getInviteFriend(int slot) const { return slots_.find(slot); }

private:
    int lv_ = 1;
    int pickNum_ = 0;
    OwningMap<FoodElem> slots_;
};
