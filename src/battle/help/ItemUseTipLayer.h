#pragma once

#include <vector>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ScrollView;
}

// The help dialog that explains items: a scrolling list under a head panel, one row per id with
// the item's icon, name, description and its demonstration, at least three rows high. With show
// type 0 the ids are item ids (the level-start popup's boosters); with any other show type they
// are shop entries (the battle display's items) and a row shows the entry's smallest item.
class ItemUseTipLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kMinRows = 3;
    static constexpr int kShopEntries = 1;

    ENGINE_CREATE_FUNC(ItemUseTipLayer)
    const char* typeName() const override { return "ItemUseTipLayer"; }

    // The battle display's help button: the level's battle items, as shop entries, added to
    // `display`.
    static ItemUseTipLayer* showBattleItemHelp(engine::Node* display, int level);

    virtual int getShowType() const { return showType_; }
    virtual void setShowType(int showType) { showType_ = showType; }
    void addItemNeedShow(const std::vector<int>& ids);
    // Builds the dialog; once, after the ids and the show type are set.
    void loadLayer();
    void onCloseClick(engine::Ref* sender, TouchEventType type);

    engine::ui::ScrollView* getList() const { return list_; }

private:
    // The item a row shows; 0 for a shop entry without items.
    int itemOf(int id) const;
    void fillRow(engine::ui::Widget* row, int id) const;

    int showType_ = 0;
    std::vector<int> ids_;
    engine::ui::ScrollView* list_ = nullptr;
};
