#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct ItemElem;

// One bag entry.
struct Item {
    uint32_t id = 0;
    uint16_t count = 0;
    uint16_t reserved = 0;
    const ItemElem* item = nullptr;  // the item table's record, null when the table lacks the id
};

// The bag of owned items, mirrored row by row in the save's `item` table, and the temporary
// counts of the boosters chosen for the next level (never saved).
class Package {
public:
    static constexpr int kBagCells = 60;  // 3 pages of 5 rows of 4

    Package();
    ~Package();

    uint16_t getItemNum(uint32_t id) const;
    Item* getItem(uint32_t id) const;
    const std::map<uint32_t, std::unique_ptr<Item>>& getAllItems() const { return items_; }

    // Id 0 is ignored and gives null. A count stops at 65535 (a temporary count at 255).
    Item* addItem(uint32_t id, uint16_t n);
    // Never below 0; the entry and its row go at 0, and null is returned then.
    Item* delItem(uint32_t id, uint16_t n);
    // From the save only: replaces the entry, writes nothing.
    void loadItem(uint32_t id, uint16_t count);
    bool useItem(uint32_t id, uint16_t n);

    // True when the entries need more than 60 bag cells. An entry without an item record or
    // with a stack size of 0 takes one cell.
    bool isFull() const;

    int getTempCount(uint32_t id) const;  // -1 when the item has none
    void addTempCount(uint32_t id, uint16_t n);
    void unLoadTempItem() { tempCounts_.clear(); }

    std::vector<uint8_t> getUpdateField() const { return updateFields_; }
    void setUpdateField(uint8_t code) { updateFields_.push_back(code); }
    void clearUpdateField() { updateFields_.clear(); }

    int load() { return 1; }
    void unLoad() { items_.clear(); }

private:
    static int cellsOf(const Item& entry);

    std::map<uint32_t, uint8_t> tempCounts_;
    std::map<uint32_t, std::unique_ptr<Item>> items_;
    std::map<uint32_t, std::function<bool(uint16_t)>> useHandlers_;
    std::vector<uint8_t> updateFields_;
};
