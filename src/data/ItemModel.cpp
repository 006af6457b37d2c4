/*
 * Provides the single item table and adds records under their own ID.
 */
#include "data/ItemModel.h"

ItemModel* ItemModel::getInstance() {
    static ItemModel instance;
    return &instance;
}

bool ItemModel::setData(std::unique_ptr<ItemElem> elem) {
    if (!elem) return false;
    // Read before the call, because the move may empty `elem` before another argument is
    // evaluated.
    const uint32_t id = elem->ID;
    return records_.add(id, std::move(elem));
}
