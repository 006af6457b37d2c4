/*
 * Fills the shop's suit and single-item lists from the filed records, and picks gift bag items by
 * position.
 */
#include "data/ShopModels.h"

const std::map<uint32_t, const ShopDataElem*>& ShopDataModel::collect(uint8_t type,
                                                                      std::map<uint32_t, const ShopDataElem*>& into) {
    for (const auto& [id, elem] : getAllData()) {
        if (elem->TYPE == type) into.emplace(id, elem.get());
    }
    return into;
}

void ShopDataModel::clear() {
    // Both lists hold raw pointers to the base class's records, so they are emptied along with
    // them. A leftover entry would also block its successor, as emplace in collect doesn't replace
    // an id already present.
    suits_.clear();
    singles_.clear();
    KeyedRecords::clear();
}

int GiftBagModel::getItemId(int id, int n) const {
    const GiftBagElem* elem = getData(id);
    if (!elem) return 0;
    switch (n) {
        case 0: return elem->Item1ID;
        case 1: return elem->Item2ID;
        case 2: return elem->Item3ID;
        default: return 0;
    }
}

int GiftBagModel::getItemNum(int id, int n) const {
    const GiftBagElem* elem = getData(id);
    if (!elem) return 0;
    switch (n) {
        case 0: return elem->Item1Num;
        case 1: return elem->Item2Num;
        case 2: return elem->Item3Num;
        default: return 0;
    }
}
