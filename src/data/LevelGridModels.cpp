/*
 * Finds a level's grid text, by key in a map grid and by a scan in block order for the portals.
 */
#include "data/LevelGridModels.h"

std::string LevelGridMap::getDataWithCheckPointNum(int level) const {
    const auto found = texts_.find(level);
    return found == texts_.end() ? std::string() : found->second;
}

std::string CheckPointCSMData::getDataWithCheckPointNum(int level) const {
    for (const CHECKPOINTCSMDATASTR& block : blocks_) {
        if (block.checkpointId == level) return block.text;
    }
    return std::string();
}
