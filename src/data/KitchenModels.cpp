/*
 * Answers lookups in the kitchen level and food tables. Each food getter goes through
 * FoodModel::getData, so a kind and level without a record yields an empty text or 0 instead of an
 * error.
 */
#include "data/KitchenModels.h"

std::map<int, KitchenModelElem> KitchenModel::getAllData() const {
    std::map<int, KitchenModelElem> copy;
    // The qualified call reaches the base class version, which this method hides; the plain name
    // would find this method itself.
    for (const auto& [lv, elem] : KeyedRecords::getAllData()) copy.emplace(lv, *elem);
    return copy;
}

const FoodModelElem* FoodModel::getData(int type, int level) const {
    const auto found = foods_.find(Key(type, level));
    return found == foods_.end() ? nullptr : &found->second;
}

std::string FoodModel::getName(int type, int level) const {
    const FoodModelElem* food = getData(type, level);
    return food ? food->NAME : std::string();
}

float FoodModel::getChangePercent(int type, int level) const {
    const FoodModelElem* food = getData(type, level);
    return food ? food->lV_RATE : 0.0f;
}

std::string FoodModel::getIcon(int type, int level) const {
    const FoodModelElem* food = getData(type, level);
    return food ? food->ICON : std::string();
}

int FoodModel::getEffectNum(int type, int level) const {
    const FoodModelElem* food = getData(type, level);
    return food ? food->EFFECT : 0;
}
