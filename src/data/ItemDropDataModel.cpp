/*
 * Draws refill cubes from weighted lists that change as they are used. A draw sums the working
 * row's weights, rolls a number, walks the running sum to an entry and then moves part of that
 * entry's weight to its neighbours, so the next draw for the same level and column sees different
 * odds. Reads and shifts both find their row through `findRow`, which keeps them on the same
 * working row.
 */
#include "data/ItemDropDataModel.h"

#include "base/ToolFunc.h"
#include "data/DataText.h"

std::vector<ITEMCHANCEVECSTR> ItemDropDataModel::parseChance(const std::string& text) {
    std::vector<ITEMCHANCEVECSTR> entries;
    for (const std::string& entryText : DataText::split(text, ';')) {
        const std::vector<std::string> parts = DataText::split(entryText, ':');
        // `split` never returns an empty list, so elements 0 exist even for empty text.
        // "5-2:30;7:70" gives kind 5, status 2, weight 30 and kind 7, status 1, weight 70; empty
        // text gives one entry of kind 0 with weight 0.
        const std::vector<std::string> kind = DataText::split(parts[0], '-');
        ITEMCHANCEVECSTR entry;
        entry.id = DataText::toInt(kind[0]);
        entry.num = kind.size() == 2 ? DataText::toInt(kind[1]) : 1;
        entry.chance = parts.size() == 2 ? static_cast<float>(DataText::toInt(parts[1])) : 0.0f;
        entries.push_back(entry);
    }
    return entries;
}

void ItemDropDataModel::setData(std::vector<ITEMDROPDATASTR> rows) {
    pristine_ = std::move(rows);
    // Copied from the member, since `rows` has already been moved from.
    working_ = pristine_;
}

int ItemDropDataModel::normalisedColumn(int column) { return column >= 1 && column <= 8 ? column : 1; }

template <class Rows>
auto* ItemDropDataModel::findRow(Rows& rows, int level, int column) {
    const int wanted = normalisedColumn(column);
    for (auto& candidate : rows) {
        if (candidate.checkpointId == level && candidate.columnId == wanted) return &candidate;
    }
    // The cast gives both returns the same pointer type, const or not depending on `rows`, as the
    // deduced return type requires. `rows[0]` is not evaluated, so an empty table is no problem
    // here.
    return static_cast<decltype(&rows[0])>(nullptr);
}

ITEMDROPDATASTR* ItemDropDataModel::workingRow(int level, int column) { return findRow(working_, level, column); }

const ITEMDROPDATASTR* ItemDropDataModel::row(int level, int column) const { return findRow(working_, level, column); }

float ItemDropDataModel::getTotalChanceWithCheckPointNum(int level, int column) const {
    const ITEMDROPDATASTR* found = row(level, column);
    float total = 0;
    if (!found) return total;
    for (const ITEMCHANCEVECSTR& entry : found->chance) total += entry.chance;
    return total;
}

std::vector<int> ItemDropDataModel::getDataWithCheckPointNum(int level, int column, int roll) const {
    const ITEMDROPDATASTR* found = row(level, column);
    if (!found) return {};
    const float target = static_cast<float>(roll);
    float sum = 0;
    for (const ITEMCHANCEVECSTR& entry : found->chance) {
        sum += entry.chance;
        // With weights 30 and 70, rolls 0 to 30 pick the first entry and 31 to 100 the second.
        if (sum >= target) return {entry.id, entry.num};
    }
    return {};
}

void ItemDropDataModel::addDropChanceWithIdEChance(int level, int column, int id, int num) {
    ITEMDROPDATASTR* found = workingRow(level, column);
    if (!found) return;
    std::vector<ITEMCHANCEVECSTR>& entries = found->chance;
    ITEMCHANCEVECSTR* drawn = nullptr;
    for (ITEMCHANCEVECSTR& entry : entries) {
        if (entry.id == id && entry.num == num) {
            drawn = &entry;
            break;
        }
    }
    if (!drawn) return;
    // Weights 40, 30, 30 with a ratio of 50: drawing the first moves 20, 10 to each other entry,
    // leaving 20, 40, 40 and the sum still 100.
    const float moved = drawn->chance * found->extraDropRatio / 100.0f;
    drawn->chance -= moved;
    if (entries.size() < 2) return;  // a single entry only loses weight
    const float share = moved / static_cast<float>(entries.size() - 1);
    for (ITEMCHANCEVECSTR& entry : entries) {
        if (&entry != drawn) entry.chance += share;
    }
}

std::vector<int> ItemDropDataModel::drawEntry(int level, int column) {
    const float sum = getTotalChanceWithCheckPointNum(level, column);
    // Weights come from a file: a sum outside the int range (or NaN) draws as an empty total.
    const long total = sum > -2.0e9f && sum < 2.0e9f ? static_cast<long>(sum) : 0;
    // The bounds above keep the total within int, negated or not; the fraction is dropped, so 99.9
    // rolls as 99.
    const int roll = ToolFunc::getRandomNum(static_cast<int>(total < 0 ? -total : total));
    std::vector<int> drawn = getDataWithCheckPointNum(level, column, roll);
    // A non-empty result always holds both id and status.
    if (!drawn.empty()) addDropChanceWithIdEChance(level, column, drawn[0], drawn[1]);
    return drawn;
}
