#pragma once

#include "app/BasicLayer.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

struct FriendsInfo;
namespace engine::ui {
class ScrollView;
}  // namespace engine::ui

// The friends who can be asked to help open the floor lock, four to a row, each with a box to
// tick, and a last cell that leads to inviting friends. Send asks every ticked friend (message
// 2701) and shows the first three in the lock dialog's help slots.
class UnlockLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kSentText = 48;
    static constexpr int kNoneChosenText = 49;
    static constexpr int kRowHeight = 150;
    static constexpr int kInviteZOrder = 10;

    ENGINE_CREATE_FUNC(UnlockLayer)
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "UnlockLayer"; }

    void loadScroll();
    // Shows the friend in help slot 0, 1 or 2 of the lock dialog below.
    void loadParentFriend(int slot, const FriendsInfo& friendInfo);

    void onClose(engine::Ref* sender, TouchEventType type);
    void onSend(engine::Ref* sender, TouchEventType type);
    void checkBoxCallback(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    void onAddButtonClick(engine::Ref* sender, TouchEventType type);

    // Where cell n (1-based) stands in a list of that height.
    static engine::Vec2 cellPosition(int n, float height);
    engine::ui::ScrollView* getScroll() const { return scroll_; }

private:
    engine::ui::Widget* rootWidget_ = nullptr;
    engine::ui::Widget* friendCell_ = nullptr;
    engine::ui::Widget* addFriendsCell_ = nullptr;
    engine::ui::Widget* listFrame_ = nullptr;
    engine::ui::ScrollView* scroll_ = nullptr;
};
