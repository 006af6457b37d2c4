#pragma once

#include "engine/core/Node.h"

namespace engine::ui {
class Widget;
}

// One item cell of the shop's item page: the shop id it sells and today's purchases of it.
class ItemofShop : public engine::Node {
public:
    ENGINE_CREATE_FUNC(ItemofShop)
    bool init() override { return engine::Node::init(); }
    const char* typeName() const override { return "ItemofShop"; }

    virtual int getTodayBuyNum() const { return todayBuyNum_; }
    virtual void setTodayBuyNum(int count) { todayBuyNum_ = count; }
    virtual int getItemID() const { return itemId_; }
    // Keeps the labels and marks of the cell that shows the offer.
    virtual void setItemID(int id, engine::ui::Widget* cell);
    // Today's purchases of the offer, from the player's shop record.
    void initWithDataNow();

    engine::ui::Widget* getLabelNow() const { return labelNow_; }
    engine::ui::Widget* getLabelBefore() const { return labelBefore_; }
    engine::ui::Widget* getLimitMark() const { return limitMark_; }
    engine::ui::Widget* getDiscountMark() const { return discountMark_; }

private:
    int itemId_ = 0;
    int todayBuyNum_ = 0;
    engine::ui::Widget* labelNow_ = nullptr;
    engine::ui::Widget* labelBefore_ = nullptr;
    engine::ui::Widget* limitMark_ = nullptr;
    engine::ui::Widget* discountMark_ = nullptr;
};
