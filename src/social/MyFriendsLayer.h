#pragma once

#include "app/BasicLayer.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui
class MyFriendsDeleteLayer;

// The friend list: the friends ranked by stars with the player's own row among them, as the
// friend list model holds them when the screen is built. Its delete screen is built with it and
// lies behind the layout until the delete button brings it in front.
class MyFriendsLayer : public BasicLayer {
public:
    static constexpr int kLayoutTag = 3;
    static constexpr int kListTag = 4;

    ENGINE_CREATE_FUNC(MyFriendsLayer)
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "MyFriendsLayer"; }

    engine::ui::ListView* getList() const { return list_; }
    MyFriendsDeleteLayer* getDeleteLayer() const { return deleteLayer_; }

private:
    void onAddFriendsButtonClick();
    void onDeleteFriendsButtonClick();

    engine::ui::Widget* root_ = nullptr;
    engine::ui::ListView* list_ = nullptr;
    engine::ui::Widget* addButton_ = nullptr;
    engine::ui::Widget* deleteButton_ = nullptr;
    MyFriendsDeleteLayer* deleteLayer_ = nullptr;
};
