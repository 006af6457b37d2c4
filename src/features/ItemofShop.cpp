/*
 * Ties a shop item id to the labels and marks of its cell and looks up how often it was bought
 * today; setItemID comes before initWithDataNow, which searches by that id.
 */
#include "features/ItemofShop.h"

#include "data/player/Shop.h"
#include "data/player/UserDataModel.h"
#include "features/FeatureWidgets.h"

void ItemofShop::setItemID(int id, engine::ui::Widget* cell) {
    itemId_ = id;
    labelNow_ = FeatureWidgets::child(cell, "Label_now");
    labelBefore_ = FeatureWidgets::child(cell, "Label_before");
    limitMark_ = FeatureWidgets::child(cell, "Icon_discout");
    discountMark_ = FeatureWidgets::child(cell, "Image_discout");
}

void ItemofShop::initWithDataNow() {
    const auto purchases = UserDataModel::getInstance()->getShop()->getBuyItems();
    const auto found = purchases.find(itemId_);
    // An id missing from the record counts as no purchases.
    todayBuyNum_ = found == purchases.end() ? 0 : found->second;
}
