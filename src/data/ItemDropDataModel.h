#pragma once

#include <string>
#include <vector>

#include "base/Singleton.h"

struct ITEMCHANCEVECSTR {
    int id = 0;        // cube kind to create
    int num = 1;       // status of the created cube
    float chance = 0;  // weight
};

struct ITEMDROPDATASTR {  // one row of "dropChanceConfig.json"
    int checkpointId = 0;
    int columnId = 0;
    std::vector<ITEMCHANCEVECSTR> chance;
    float extraDropRatio = 0;  // percent of a drawn kind's weight moved to the others after each draw
};

// Weighted lists of the kinds that refill a level's columns. The pristine copy is the file's; the
// working copy is the one that draws shift, restored by `reCoverData` when a board is made or gone.
class ItemDropDataModel : public Singleton<ItemDropDataModel> {
public:

    // "id[-num][:weight]" entries joined by ";".
    static std::vector<ITEMCHANCEVECSTR> parseChance(const std::string& text);

    void setData(std::vector<ITEMDROPDATASTR> rows);
    void reCoverData() { working_ = pristine_; }

    float getTotalChanceWithCheckPointNum(int level, int column) const;
    // {id, num} of the first entry whose running weight reaches the roll; empty when none does.
    std::vector<int> getDataWithCheckPointNum(int level, int column, int roll) const;
    // The drawn entry (kind and status: a kind may come plain and as a bubble) gives a share of
    // its weight to the others.
    void addDropChanceWithIdEChance(int level, int column, int id, int num);

    // One refill draw: total, a roll below it, the entry, and the weight shift away from it.
    std::vector<int> drawEntry(int level, int column);

    const std::vector<ITEMDROPDATASTR>& getPristineData() const { return pristine_; }
    const std::vector<ITEMDROPDATASTR>& getWorkingData() const { return working_; }

private:
    friend class Singleton<ItemDropDataModel>;
    ItemDropDataModel() = default;
    // Columns 1 to 8 as given; every other number reads column 1.
    static int normalisedColumn(int column);
    // The first row of the working copy for the level and the normalised column.
    template <class Rows>
    static auto* findRow(Rows& rows, int level, int column);
    const ITEMDROPDATASTR* row(int level, int column) const;
    ITEMDROPDATASTR* workingRow(int level, int column);

    std::vector<ITEMDROPDATASTR> pristine_;
    std::vector<ITEMDROPDATASTR> working_;
};
