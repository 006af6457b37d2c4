#pragma once

#include <cstdint>
#include <map>

// Today's shop purchases by shop entry id, mirrored row by row in the save's `shop` table. The
// day they belong to is the player's `shopDiscountDay`.
class Shop {
public:
    // The day check: on a later calendar day the purchases are cleared and the day stamped with
    // now; otherwise they are read again from the save. Answers 1.
    int load();
    // From the save only: sets the count, writes nothing.
    void loadItem(int32_t id, uint16_t count) { purchases_[id] = count; }
    // Counts are 16-bit in the save. Answers 1.
    int buyItem(int32_t id, uint16_t n);
    void clearLocalData();
    // Forgets the purchases in memory only, before the save's are read or replaced.
    void unLoad() { purchases_.clear(); }

    std::map<int32_t, int32_t> getBuyItems() const { return purchases_; }
    int32_t getBuyItemNum(int32_t id) const;
    // False only when today's purchases have reached the entry's non-zero daily limit.
    bool IsDiscountToday(int32_t id) const;

private:
    std::map<int32_t, int32_t> purchases_;
};
