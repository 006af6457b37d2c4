/*
 * Keeps the bag's items in memory by id and mirrors additions and removals to the save. addItem
 * and delItem write through DBHelper::shared() without checking the answer, because a failed write
 * leaves memory as it is and is owed to the next one. loadItem fills the same map without writing.
 * Cell use is worked out from the counts on demand, and the temporary counts are kept apart from
 * the items.
 */
#include "data/player/Package.h"

#include <algorithm>
#include <cstdint>

#include "data/ItemModel.h"
#include "data/player/DBHelper.h"

namespace {

// Item 1 can be used from the bag; using it changes nothing else.
constexpr uint32_t kUsableItem = 1;

// Counts stop at their largest value rather than wrapping round to nothing.
uint16_t saturatedSum(uint16_t count, uint16_t n) { return uint16_t(std::min<unsigned>(count + n, UINT16_MAX)); }

}  // namespace

Package::Package() { useHandlers_[kUsableItem] = [](uint16_t) { return true; }; }

Package::~Package() { unLoad(); }

uint16_t Package::getItemNum(uint32_t id) const {
    const Item* entry = getItem(id);
    return entry ? entry->count : 0;
}

Item* Package::getItem(uint32_t id) const {
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second.get();
}

Item* Package::addItem(uint32_t id, uint16_t n) {
    if (id == 0) return nullptr;
    Item* entry = getItem(id);
    if (entry) {
        // Both this sum and the one below start from the old count, so row and entry agree.
        DBHelper::shared()->updateItem(id, saturatedSum(entry->count, n));
    } else {
        auto created = std::make_unique<Item>();
        created->id = id;
        created->item = ItemModel::getInstance()->getData(id);
        entry = created.get();
        items_[id] = std::move(created);
        DBHelper::shared()->addItem(id, n);
    }
    entry->count = saturatedSum(entry->count, n);
    return entry;
}

Item* Package::delItem(uint32_t id, uint16_t n) {
    Item* entry = getItem(id);
    if (!entry) return nullptr;
    // Taking too many empties the entry instead of wrapping: 3 less 5 gives 0.
    entry->count = n >= entry->count ? 0 : uint16_t(entry->count - n);
    if (entry->count == 0) {
        // Erasing frees the entry, so null is returned and earlier pointers to it are dead.
        items_.erase(id);
        DBHelper::shared()->delItem(id);
        return nullptr;
    }
    DBHelper::shared()->updateItem(id, entry->count);
    return entry;
}

void Package::loadItem(uint32_t id, uint16_t count) {
    auto entry = std::make_unique<Item>();
    entry->id = id;
    entry->count = count;
    entry->item = ItemModel::getInstance()->getData(id);
    items_[id] = std::move(entry);
}

bool Package::useItem(uint32_t id, uint16_t n) {
    const auto handler = useHandlers_.find(id);
    // The handler decides the result; the count is not reduced here.
    if (getItemNum(id) < n || handler == useHandlers_.end()) return false;
    return handler->second(n);
}

int Package::cellsOf(const Item& entry) {
    // The record is looked up again: the table may have been reloaded since the entry was made.
    const ItemElem* record = ItemModel::getInstance()->getData(entry.id);
    const int stack = record ? record->Limittimes : 0;
    if (stack == 0) return 1;
    // Rounds up to whole cells: 11 items in stacks of 5 give 15 / 5 = 3.
    return (entry.count + stack - 1) / stack;
}

bool Package::isFull() const {
    long cells = 0;
    for (const auto& [id, entry] : items_) cells += cellsOf(*entry);
    return cells > kBagCells;
}

// -1 tells an id never added from one whose count is 0.
int Package::getTempCount(uint32_t id) const {
    const auto found = tempCounts_.find(id);
    return found == tempCounts_.end() ? -1 : found->second;
}

void Package::addTempCount(uint32_t id, uint16_t n) {
    // A new id starts at 0, and sums stop at 255: 250 plus 10 stores 255.
    tempCounts_[id] = uint8_t(std::min<unsigned>(tempCounts_[id] + n, UINT8_MAX));
}
