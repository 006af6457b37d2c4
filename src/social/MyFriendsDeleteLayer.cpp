/*
 * Shows the friend list with check boxes and deletes the ticked friends. Ticks are collected in
 * selected_ by role id; the confirm button then sends one request per friend and at once removes
 * that friend from the model, from this list and from the list screen below. This layer works as a
 * child of that list screen, which it finds through its parent.
 */
#include "social/MyFriendsDeleteLayer.h"

#include <vector>

#include "app/MaskingLayer.h"
#include "data/player/Friends.h"
#include "engine/actions/Actions.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/FriendRows.h"
#include "social/MyFriendsLayer.h"
#include "social/SocialUi.h"

namespace {

// Looks the index up afresh for each deletion, because indexes shift: once the friend at 1 is
// deleted, the one at 2 moves to 1. Returns -1 for a role id that is not in the model.
int indexInModel(uint32_t roleId) {
    const std::vector<FriendsInfo> friends = Friends::getInstance()->getFriendList();
    for (std::size_t i = 0; i < friends.size(); ++i) {
        if (friends[i].roleId == roleId) return int(i);
    }
    return -1;
}

void removeRowOf(engine::ui::ListView* list, uint32_t roleId) {
    const int position = FriendRows::positionOf(list, roleId);
    if (position >= 0) list->removeItem(position);
}

}  // namespace

bool MyFriendsDeleteLayer::init() {
    if (!BasicLayer::init()) return false;
    addChild(MaskingLayer::create(), -1);
    loadGUILayer();
    // list_ is also null when the layout itself failed to load, so this one test covers both
    // cases.
    if (!list_) return false;
    setScale(0);
    runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
    return true;
}

void MyFriendsDeleteLayer::loadGUILayer() {
    engine::ui::Widget* root = engine::ui::LayoutReader::load("ui/Friends_delete.json");
    if (!root) return;
    addChild(root);
    // Cancel does not remove the screen but drops it behind its siblings; the ticks in selected_
    // stay.
    SocialUi::onEnded(root, "Button_cancel", [this] { setLocalZOrder(-1); });
    SocialUi::onEnded(root, "Button_sure", [this] { onSureDeleteFriendsButtonClick(); });
    SocialUi::onEnded(root, "Button_close", [this] { onCloseButtonClick(); });
    engine::ui::Widget* rowTemplate = engine::ui::LayoutReader::load("ui/Friends_single_delete.json");
    list_ = SocialUi::find<engine::ui::ListView>(root, "ListView");
    if (!list_) return;
    list_->setBounceEnabled(true);
    FriendRows::fill(list_, rowTemplate, FriendRows::loadSelfRow(), Friends::getInstance()->getFriendList());
    FriendRows::rank(list_);
    for (engine::ui::Widget* row : list_->getItems()) {
        auto* box = SocialUi::find<engine::ui::CheckBox>(row, "CheckBox_delete");
        // The own row shows no friend: a box on it selects nobody.
        if (!box || !FriendRows::showsFriend(row)) continue;
        // The role id is captured rather than the row's position, which changes as rows are
        // removed.
        const uint32_t roleId = FriendRows::roleIdOf(row);
        box->addEventListener([this, roleId](engine::Ref*, engine::ui::CheckBox::EventType type) {
            if (type == engine::ui::CheckBox::EventType::SELECTED) {
                selected_.insert(roleId);
            } else {
                selected_.erase(roleId);
            }
        });
    }
}

void MyFriendsDeleteLayer::deleteFriendsReq(uint32_t roleId) {
    tagGMPKG_FRIENDS_DEL_REQ request;
    request.token = SocialUi::token();
    request.roleId = roleId;
    ClientBase::Instance()->sendMsg(GMPKG_FRIENDS_DEL_REQ, &request, false);
}

// The rows go from the bottom up, as the ticked friends stand in this screen.
void MyFriendsDeleteLayer::onSureDeleteFriendsButtonClick() {
    // The ids are gathered first because removing rows changes the very list that rows refers to.
    std::vector<uint32_t> doomed;
    const std::vector<engine::ui::Widget*>& rows = list_->getItems();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (selected_.count(FriendRows::roleIdOf(*row))) doomed.push_back(FriendRows::roleIdOf(*row));
    }
    engine::ui::ListView* other = listScreenRows();
    for (uint32_t roleId : doomed) {
        deleteFriendsReq(roleId);
        const int index = indexInModel(roleId);
        // The model is updated without waiting for the server's answer.
        if (index >= 0) Friends::getInstance()->deleteFriendByIndex(std::size_t(index));
        removeRowOf(list_, roleId);
        removeRowOf(other, roleId);
    }
    // The ticked rows are gone, so their ids must not be sent again on the next press.
    selected_.clear();
    FriendRows::rank(list_);
    FriendRows::rank(other);
}

void MyFriendsDeleteLayer::onCloseButtonClick() {
    SocialUi::playSound("guanbichuangkou.mp3");
    // Removing the list screen takes this layer with it, as its child.
    if (engine::Node* listScreen = getParent()) listScreen->removeFromParent();
}

// Returns null when there is no parent, when the tagged layout or list is absent, or when the
// tagged node is not a list view.
engine::ui::ListView* MyFriendsDeleteLayer::listScreenRows() const {
    engine::Node* listScreen = getParent();
    engine::Node* layout = listScreen ? listScreen->getChildByTag(MyFriendsLayer::kLayoutTag) : nullptr;
    if (!layout) return nullptr;
    return dynamic_cast<engine::ui::ListView*>(layout->getChildByTag(MyFriendsLayer::kListTag));
}
