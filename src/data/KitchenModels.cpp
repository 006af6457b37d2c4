#include "data/KitchenModels.h"

KitchenModel* KitchenModel::getInstance() {
    static KitchenModel instance;
    return &instance;
}

bool KitchenModel::setData(std::unique_ptr<KitchenModelElem> elem) {
    if (!elem) return false;
    const int lv = elem->LV;
    return records_.add(lv, std::move(elem));
}

std::map<int, KitchenModelElem> KitchenModel::getAllData() const {
    std::map<int, KitchenModelElem> copy;
    for (const auto& [lv, elem] : records_.all()) copy.emplace(lv, *elem);
    return copy;
}

FoodModel* FoodModel::getInstance() {
    static FoodModel instance;
    return &instance;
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
