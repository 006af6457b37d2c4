#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Singleton.h"

// The level grids: per level one text of 81 cell texts joined by "|", line-major.
// Each of the five map grids keeps its texts by level number; the first block of a level wins.
class LevelGridMap {
public:
    void setData(std::map<int, std::string> texts) { texts_ = std::move(texts); }
    // The level text, or an empty text when the grid has no block for the level.
    std::string getDataWithCheckPointNum(int level) const;
    const std::map<int, std::string>& getAllData() const { return texts_; }
    std::size_t size() const { return texts_.size(); }

protected:
    LevelGridMap() = default;

private:
    std::map<int, std::string> texts_;
};

#define BS_LEVEL_GRID_MODEL(Name)                                   \
    class Name : public LevelGridMap, public Singleton<Name> {  \
        friend class Singleton<Name>;                           \
        Name() = default;                                           \
    };

BS_LEVEL_GRID_MODEL(CheckPointDataModel)       // cell layout and map items
BS_LEVEL_GRID_MODEL(CheckPointDataBelowModel)  // ice below the cubes
BS_LEVEL_GRID_MODEL(CheckPointDataAboveModel)  // ice above the cubes and rails
BS_LEVEL_GRID_MODEL(CheckPointInitData)        // initial cubes
BS_LEVEL_GRID_MODEL(CheckPointBuffData)        // buffs
#undef BS_LEVEL_GRID_MODEL

struct CHECKPOINTCSMDATASTR {
    int checkpointId = -1;
    std::string text;
};

// The portal grids in file order: every block is kept, and a lookup answers the first of a level.
class CheckPointCSMData : public Singleton<CheckPointCSMData> {
public:
    void setData(std::vector<CHECKPOINTCSMDATASTR> blocks) { blocks_ = std::move(blocks); }
    std::string getDataWithCheckPointNum(int level) const;
    const std::vector<CHECKPOINTCSMDATASTR>& getAllData() const { return blocks_; }

private:
    friend class Singleton<CheckPointCSMData>;
    CheckPointCSMData() = default;
    std::vector<CHECKPOINTCSMDATASTR> blocks_;
};
