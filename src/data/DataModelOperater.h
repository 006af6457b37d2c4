#pragma once

#include "base/Singleton.h"

// Loads every configuration table in one fixed order.
class DataModelOperater : public Singleton<DataModelOperater> {
public:
    static constexpr const char* kDataFolder = "data/";

    // Item table first: loading the bag links every saved item to its item record. The local save
    // is loaded by the player-state side between the item table and the level grids.
    void initAllDataModel();
    void restoreUseData() {}
    void restoreGameData() {}

private:
    friend class Singleton<DataModelOperater>;
    DataModelOperater() = default;
};
