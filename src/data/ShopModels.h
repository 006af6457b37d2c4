#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/KeyedRecords.h"

// One shop entry ("shop_item.json").
struct ShopDataElem {
    uint32_t ID = 0;
    uint8_t TYPE = 0;  // 0 a suit of several items, 1 a single item
    std::string NAME;
    uint16_t COUNT = 0;  // purchases per day at the discount price; 0 no limit
    std::string ICON;
    std::string ICON_SMALL;
    uint8_t DISCOUNT_NUM = 0;
    uint16_t PRICE = 0;
    uint16_t BUY_COUNT = 0;
    uint16_t DISCOUNT_PRICE = 0;
    bool Tip = false;
    int32_t CODE = 0;  // payment code of a real-money purchase
    int32_t COST = 0;  // real-money price
    std::string HELP_DES;
    std::map<int, int> ITEMS;  // item id -> count
};

// One gold recharge pack ("Recharge.json").
struct RechargeModelElem {
    int ID = 0;
    int GOLD = 0;
    int RMB = 0;
    float DISCOUNT_NUM = 0;
    int CODE = 1;
};

// One gift bag of the sign-in board ("GiftBag.json").
struct GiftBagElem {
    int ID = 0;
    int Item1ID = 0;
    int Item2ID = 0;
    int Item3ID = 0;
    int Item1Num = 0;
    int Item2Num = 0;
    int Item3Num = 0;
    float Discount = 0;
    int Total = 0;
    int CODE = 0;
    int COST = 0;
};

class ShopDataModel : public KeyedRecords<ShopDataModel, uint32_t, ShopDataElem, &ShopDataElem::ID> {
public:
    uint8_t getType(uint32_t id) const { return field(id, &ShopDataElem::TYPE, uint8_t{0}); }
    uint16_t getLimitNum(uint32_t id) const { return field(id, &ShopDataElem::COUNT, uint16_t{0}); }
    uint8_t getDiscount(uint32_t id) const { return field(id, &ShopDataElem::DISCOUNT_NUM, uint8_t{0}); }
    uint16_t getPrice(uint32_t id) const { return field(id, &ShopDataElem::PRICE, uint16_t{0}); }
    uint16_t getItemBuyCountOnce(uint32_t id) const { return field(id, &ShopDataElem::BUY_COUNT, uint16_t{0}); }
    uint16_t getDiscountPrice(uint32_t id) const { return field(id, &ShopDataElem::DISCOUNT_PRICE, uint16_t{0}); }
    int32_t getCodeId(uint32_t id) const { return field(id, &ShopDataElem::CODE, int32_t{0}); }
    int32_t getMoney(uint32_t id) const { return field(id, &ShopDataElem::COST, int32_t{0}); }
    bool getTip(uint32_t id) const { return field(id, &ShopDataElem::Tip, false); }
    std::string getItemName(uint32_t id) const { return field(id, &ShopDataElem::NAME, std::string()); }
    std::string getHelpDes(uint32_t id) const { return field(id, &ShopDataElem::HELP_DES, std::string()); }
    std::string getItemIcon(uint32_t id) const { return field(id, &ShopDataElem::ICON, std::string()); }
    std::string getItemSmallIcon(uint32_t id) const { return field(id, &ShopDataElem::ICON_SMALL, std::string()); }
    std::map<int, int> getItems(uint32_t id) const { return field(id, &ShopDataElem::ITEMS, std::map<int, int>()); }

    // The suits (TYPE 0) and the single items (TYPE 1) by ascending id; each call adds entries
    // filed since, and keeps the ones it already holds.
    const std::map<uint32_t, const ShopDataElem*>& getSuitItems() { return collect(0, suits_); }
    const std::map<uint32_t, const ShopDataElem*>& getItemItems() { return collect(1, singles_); }

    void clear();

private:
    friend class Singleton<ShopDataModel>;
    ShopDataModel() = default;
    const std::map<uint32_t, const ShopDataElem*>& collect(uint8_t type, std::map<uint32_t, const ShopDataElem*>& into);

    std::map<uint32_t, const ShopDataElem*> suits_;
    std::map<uint32_t, const ShopDataElem*> singles_;
};

class RechargeModel : public KeyedRecords<RechargeModel, int, RechargeModelElem, &RechargeModelElem::ID> {
public:
    int getCoin(int id) const { return field(id, &RechargeModelElem::GOLD, 0); }
    int getMoney(int id) const { return field(id, &RechargeModelElem::RMB, 0); }
    float getDiscNum(int id) const { return field(id, &RechargeModelElem::DISCOUNT_NUM, 0.0f); }
    int getRechargeCode(int id) const { return field(id, &RechargeModelElem::CODE, 1); }

private:
    friend class Singleton<RechargeModel>;
    RechargeModel() = default;
};

class GiftBagModel : public KeyedRecords<GiftBagModel, int, GiftBagElem, &GiftBagElem::ID> {
public:
    // Rows with an id of 0 or below are not filed.
    bool accepts(const GiftBagElem& elem) const { return elem.ID > 0; }

    int getGiftCost(int id) const { return field(id, &GiftBagElem::COST, 0); }
    int getGiftCode(int id) const { return field(id, &GiftBagElem::CODE, 0); }
    // Item n + 1 of the bag for n = 0, 1, 2; 0 for any other n.
    int getItemId(int id, int n) const;
    int getItemNum(int id, int n) const;

private:
    friend class Singleton<GiftBagModel>;
    GiftBagModel() = default;
};
