#pragma once

#include <cstdint>
#include <deque>

#include "app/BasicLayer.h"

namespace engine::ui {
class Widget;
}

// The find-by-id tab of the add-friends frame: the player types an id on the keypad, looks the
// player up and sends a friend request to the player the lookup showed. It also shows the
// player's own id and opens the invitation screen.
class AddFriendsByIdLayer : public BasicLayer {
public:
    static constexpr int kLayoutTag = 1;
    static constexpr int kRequestSentText = 79;

    ENGINE_CREATE_FUNC(AddFriendsByIdLayer)
    AddFriendsByIdLayer();
    ~AddFriendsByIdLayer() override;
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "AddFriendsByIdLayer"; }

    // Sends the lookup of that id; its answer shows on FINDUI.
    void findIdReq(uint32_t roleId);
    void loadFindUI(engine::Ref* sender);

private:
    void onAddFriendsButtonClick();
    void onInputCloseButtonClick();
    void openChild(engine::Node* child);
    void showResult(bool found);

    engine::ui::Widget* root_ = nullptr;
    // The ids of the lookups not answered yet, oldest first: each answer shows the oldest.
    std::deque<uint32_t> lookups_;
    // The player the found panel shows; the add button asks this one.
    uint32_t shownId_ = 0;
};
