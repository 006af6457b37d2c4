#pragma once

#include "app/BasicLayer.h"
#include "engine/ui/CheckBox.h"

namespace engine::ui {
class ScrollView;
class Widget;
}  // namespace engine::ui

// The dialog that asks friends for energy: one row per friend of the friend list, those already
// asked today shown without a box; sending asks exactly the ticked friends, in ticking order.
// The friends already asked arrive after the dialog opened (EMAILFRIENDLIST), so the rows are
// built again then.
class BegFreeSpiritLayer : public BasicLayer {
public:
    static constexpr int kChooseText = 49;
    static constexpr float kRowHeight = 110;

    ENGINE_CREATE_FUNC(BegFreeSpiritLayer)
    BegFreeSpiritLayer();
    ~BegFreeSpiritLayer() override;
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "BegFreeSpiritLayer"; }

    void loadFriendInfo(engine::Ref* sender);
    void checkBoxCallback(engine::Ref* box, engine::ui::CheckBox::EventType type);
    engine::ui::ScrollView* getList() const { return list_; }

private:
    void buildRows();
    void onSendButtonClick();
    void onCloseButtonClick();
    static void forget();

    engine::ui::Widget* root_ = nullptr;
    engine::ui::ScrollView* list_ = nullptr;
};
