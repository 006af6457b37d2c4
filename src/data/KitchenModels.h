#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "data/KeyedRecords.h"

// One kitchen level ("kitchen.json").
struct KitchenModelElem {
    int LV = 0;
    int GOLD = 0;         // gold price of the upgrade from this level
    int Conditions1 = 0;  // silver price of the upgrade
    int Conditions2 = 0;  // level the player must have reached to upgrade
    std::string DES2;
    int COLLECTNUM = 0;  // food picks at this level
    float SILVER_GAINS = 0;
};

// One food by kind and level ("kitchenFood.json"). Kinds: 0 empty slot, 1 energy, 2 silver, 3 gold.
struct FoodModelElem {
    std::string NAME;
    int TYPE = 0;
    int LEVEL = 0;
    float lV_RATE = 0;
    std::string ICON;  // "ui/" and the file name
    int EFFECT = 0;
};

class KitchenModel : public KeyedRecords<KitchenModel, int, KitchenModelElem, &KitchenModelElem::LV> {
public:
    int getLv(int lv) const { return field(lv, &KitchenModelElem::LV, 0); }
    int getNeedGold(int lv) const { return field(lv, &KitchenModelElem::GOLD, 0); }
    int getConditionsOne(int lv) const { return field(lv, &KitchenModelElem::Conditions1, 0); }
    int getConditionsTwo(int lv) const { return field(lv, &KitchenModelElem::Conditions2, 0); }
    std::string getDes(int lv) const { return field(lv, &KitchenModelElem::DES2, std::string()); }
    int getCollectNum(int lv) const { return field(lv, &KitchenModelElem::COLLECTNUM, 0); }
    float getSilverGains(int lv) const { return field(lv, &KitchenModelElem::SILVER_GAINS, 0.0f); }
    // A copy of every level's record (the records themselves stay with the model).
    std::map<int, KitchenModelElem> getAllData() const;

private:
    friend class Singleton<KitchenModel>;
    KitchenModel() = default;
};

class FoodModel : public Singleton<FoodModel> {
public:
    using Key = std::pair<int, int>;  // (TYPE, LEVEL)

    void setData(std::map<Key, FoodModelElem> foods) { foods_ = std::move(foods); }

    const FoodModelElem* getData(int type, int level) const;
    std::string getName(int type, int level) const;
    float getChangePercent(int type, int level) const;
    std::string getIcon(int type, int level) const;
    int getEffectNum(int type, int level) const;
    int getType() const { return 0; }
    int getLv() const { return 0; }
    const std::map<Key, FoodModelElem>& getAllData() const { return foods_; }

private:
    friend class Singleton<FoodModel>;
    FoodModel() = default;
    std::map<Key, FoodModelElem> foods_;
};
