#include "data/ShopModels.h"

ShopDataModel* ShopDataModel::getInstance() {
    static ShopDataModel instance;
    return &instance;
}

bool ShopDataModel::setData(std::unique_ptr<ShopDataElem> elem) {
    if (!elem) return false;
    const uint32_t id = elem->ID;
    return records_.add(id, std::move(elem));
}

const std::map<uint32_t, const ShopDataElem*>& ShopDataModel::collect(uint8_t type,
                                                                      std::map<uint32_t, const ShopDataElem*>& into) {
    for (const auto& [id, elem] : records_.all()) {
        if (elem->TYPE == type) into.emplace(id, elem.get());
    }
    return into;
}

const std::map<uint32_t, const ShopDataElem*>& ShopDataModel::getSuitItems() { return collect(0, suits_); }

const std::map<uint32_t, const ShopDataElem*>& ShopDataModel::getItemItems() { return collect(1, singles_); }

void ShopDataModel::clear() {
    suits_.clear();
    singles_.clear();
    records_.clear();
}

RechargeModel* RechargeModel::getInstance() {
    static RechargeModel instance;
    return &instance;
}

bool RechargeModel::setData(std::unique_ptr<RechargeModelElem> elem) {
    if (!elem) return false;
    const int id = elem->ID;
    return records_.add(id, std::move(elem));
}

GiftBagModel* GiftBagModel::getInstance() {
    static GiftBagModel instance;
    return &instance;
}

bool GiftBagModel::setData(std::unique_ptr<GiftBagElem> elem) {
    if (!elem || elem->ID <= 0) return false;
    const int id = elem->ID;
    return records_.add(id, std::move(elem));
}

int GiftBagModel::getItemId(int id, int n) const {
    const GiftBagElem* elem = records_.find(id);
    if (!elem) return 0;
    switch (n) {
        case 0: return elem->Item1ID;
        case 1: return elem->Item2ID;
        case 2: return elem->Item3ID;
        default: return 0;
    }
}

int GiftBagModel::getItemNum(int id, int n) const {
    const GiftBagElem* elem = records_.find(id);
    if (!elem) return 0;
    switch (n) {
        case 0: return elem->Item1Num;
        case 1: return elem->Item2Num;
        case 2: return elem->Item3Num;
        default: return 0;
    }
}
