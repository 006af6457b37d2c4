/*
 * Keeps the day's purchase counts in a map and in the save together. load decides whether the
 * saved purchases still belong to today, buyItem adds to them, and IsDiscountToday compares them
 * with the entry's limit.
 */
#include "data/player/Shop.h"

#include <ctime>

#include "base/ToolFunc.h"
#include "data/ShopModels.h"
#include "data/player/DBHelper.h"
#include "data/player/UserDataModel.h"

namespace {

// True when the calendar date of `later` comes after the one of `earlier`, in local time.
bool isLaterDay(const std::tm& later, const std::tm& earlier) {
    // The first differing field decides: 1 January 2025 is later than 31 December 2024 although
    // its month and day are smaller.
    if (later.tm_year != earlier.tm_year) return later.tm_year > earlier.tm_year;
    if (later.tm_mon != earlier.tm_mon) return later.tm_mon > earlier.tm_mon;
    return later.tm_mday > earlier.tm_mday;
}

}  // namespace

int Shop::load() {
    const std::tm today = *ToolFunc::getLocalTime();
    const std::time_t stampTime = std::time_t(UserDataModel::getInstance()->getUserData().shopDiscountDay);
    std::tm stamp{};
    localtime_r(&stampTime, &stamp);
    // A device clock set back to an earlier day is no new day, so the purchases stay.
    if (isLaterDay(today, stamp)) {
        clearLocalData();
        UserDataModel::getInstance()->setDiscountDay(unsigned(ToolFunc::getCurrentTime()));
    } else {
        DBHelper::shared()->loadShopData();
    }
    return 1;
}

int Shop::buyItem(int32_t id, uint16_t n) {
    const auto found = purchases_.find(id);
    if (found == purchases_.end()) {
        DBHelper::shared()->addShopItem(unsigned(id), n);
        purchases_[id] = n;
    } else {
        // The row is given the new total, not the amount just bought.
        DBHelper::shared()->updateShopItem(unsigned(id), uint16_t(found->second + n));
        found->second += n;
    }
    return 1;
}

void Shop::clearLocalData() {
    purchases_.clear();
    DBHelper::shared()->deleShopData();
}

int32_t Shop::getBuyItemNum(int32_t id) const {
    const auto found = purchases_.find(id);
    return found == purchases_.end() ? 0 : found->second;
}

bool Shop::IsDiscountToday(int32_t id) const {
    const auto found = purchases_.find(id);
    if (found == purchases_.end()) return true;
    const int32_t limit = ShopDataModel::getInstance()->getLimitNum(uint32_t(id));
    // With a limit of 3, two bought answers true and three answers false.
    return limit == 0 || found->second < limit;
}
