/*
 * Builds the friend list screen: a mask, the layout with its buttons, and a list view filled with
 * rows from the friend list model and then ranked. Setup runs in init, which also attaches the
 * delete screen behind the layout, so pressing the delete button later only changes a z-order.
 */
#include "social/MyFriendsLayer.h"

#include "app/MaskingLayer.h"
#include "app/ScreenRegistry.h"
#include "data/player/Friends.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "social/FriendRows.h"
#include "social/MyFriendsDeleteLayer.h"
#include "social/SocialUi.h"

bool MyFriendsLayer::init() {
    if (!BasicLayer::init()) return false;
    addChild(MaskingLayer::create(), -1);
    loadGUILayer();
    if (!root_) return false;
    // Built before the screen is attached: at z-order -1, behind the layout.
    deleteLayer_ = MyFriendsDeleteLayer::create();
    if (deleteLayer_) addChild(deleteLayer_, getLocalZOrder() - 1);
    return true;
}

void MyFriendsLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/Friends_show.json");
    if (!root_) return;
    root_->setTag(kLayoutTag);
    addChild(root_);
    addButton_ = SocialUi::onEnded(root_, "Button_addfriends", [this] { onAddFriendsButtonClick(); });
    deleteButton_ = SocialUi::onEnded(root_, "Button_deletefriends", [this] { onDeleteFriendsButtonClick(); });
    SocialUi::onEnded(root_, "Button_close", [this] { removeFromParent(); });
    engine::ui::Widget* rowTemplate = engine::ui::LayoutReader::load("ui/Friends_single.json");
    list_ = SocialUi::find<engine::ui::ListView>(root_, "ListView");
    if (!list_) return;
    list_->setBounceEnabled(true);
    list_->setTag(kListTag);
    FriendRows::fill(list_, rowTemplate, FriendRows::loadSelfRow(), Friends::getInstance()->getFriendList());
    // Ranking comes last because it works on the rows that fill has put into the list.
    FriendRows::rank(list_);
}

void MyFriendsLayer::onAddFriendsButtonClick() {
    // Both buttons must be bright, so a missing or dimmed delete button also keeps the add-friends
    // frame closed.
    if (!addButton_->isBright() || !deleteButton_ || !deleteButton_->isBright()) return;
    if (engine::Node* frame = ScreenRegistry::getInstance()->create("AddFriendsLayer")) addChild(frame);
}

void MyFriendsLayer::onDeleteFriendsButtonClick() {
    // With this screen at z-order 0, the delete screen moves from -1 to 1, in front of the layout.
    if (deleteLayer_) deleteLayer_->setLocalZOrder(getLocalZOrder() + 1);
}
