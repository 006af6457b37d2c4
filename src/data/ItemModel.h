#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/KeyedRecords.h"

// Everything the player can own, buy or use ("Item.json"): energy bottles 1-3, unlimited energy 4,
// battle items 501-506, the kitchen speed-up 507 and the pre-level boosters 508, 510 and 511.
struct ItemElem {
    uint32_t ID = 0;
    std::string Name;
    std::string Des;
    int32_t Effect = 0;       // energy points, or seconds of unlimited energy for item 4
    uint16_t Limittimes = 0;  // how many fill one bag cell
    int32_t Open = 0;
    uint16_t Buy = 0;         // silver price as a pre-level item
    uint16_t Sales = 0;
    std::string Icon;         // "ui/Commonres/icon/" and the file name
    int32_t Battletimes = 0;  // uses allowed in one battle
};

class ItemModel : public KeyedRecords<ItemModel, uint32_t, ItemElem, &ItemElem::ID> {
public:
    static constexpr const char* kIconFolder = "ui/Commonres/icon/";

    std::string getItemName(uint32_t id) const { return field(id, &ItemElem::Name, std::string()); }
    std::string getItemDesc(uint32_t id) const { return field(id, &ItemElem::Des, std::string()); }
    std::string getItemIcon(uint32_t id) const { return field(id, &ItemElem::Icon, std::string()); }
    int32_t getItemEffect(uint32_t id) const { return field(id, &ItemElem::Effect, int32_t{0}); }
    uint16_t getItemBuyPrice(uint32_t id) const { return field(id, &ItemElem::Buy, uint16_t{0}); }
    int32_t GetUselimits(uint32_t id) const { return field(id, &ItemElem::Battletimes, int32_t{0}); }

private:
    friend class Singleton<ItemModel>;
    ItemModel() = default;
};
