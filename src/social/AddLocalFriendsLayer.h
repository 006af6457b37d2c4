#pragma once

#include "app/BasicLayer.h"
#include "social/CandidateRows.h"

namespace engine::ui {
class Widget;
}

// The random-players tab of the add-friends frame: up to five players the server picked, each
// with a button that sends them a friend request, and an exchange button for another batch.
class AddLocalFriendsLayer : public BasicLayer {
public:
    ENGINE_CREATE_FUNC(AddLocalFriendsLayer)
    AddLocalFriendsLayer();
    ~AddLocalFriendsLayer() override;
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "AddLocalFriendsLayer"; }

    // The loading state: the searching sign turns, the rows and the exchange button are hidden.
    void showAnimation();
    void loadFindUI(engine::Ref* sender);
    void refreshAddFriend(engine::Ref* sender);

    const CandidateRows& rows() const { return rows_; }

private:
    void onBtnExchange();

    engine::ui::Widget* root_ = nullptr;
    engine::ui::Widget* searching_ = nullptr;
    engine::ui::Widget* exchange_ = nullptr;
    CandidateRows rows_;
};
