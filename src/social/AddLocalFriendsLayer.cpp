/*
 * Shows a batch of random candidates and swaps it for a new one on request. The constructor
 * subscribes to two notifications and the destructor drops both; one leads to loadFindUI, which
 * ends the loading state and fills the rows, the other marks a pending row as sent. Asking for
 * another batch goes the other way: the exchange button sends the request, and showAnimation then
 * hides the old rows until the answer is announced. The layout must load first, since it supplies
 * the widgets that both states switch.
 */
#include "social/AddLocalFriendsLayer.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "engine/ui/LayoutReader.h"
#include "social/AddFriendsLayer.h"
#include "social/SocialUi.h"

AddLocalFriendsLayer::AddLocalFriendsLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(AddLocalFriendsLayer::loadFindUI),
                         ObserverName::FIND_RAND_FRIEND, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(AddLocalFriendsLayer::refreshAddFriend),
                         ObserverName::FIND_RAND_FRIEND_ADD_FRIEND, nullptr);
}

AddLocalFriendsLayer::~AddLocalFriendsLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->removeObserver(this, ObserverName::FIND_RAND_FRIEND);
    hub->removeObserver(this, ObserverName::FIND_RAND_FRIEND_ADD_FRIEND);
}

bool AddLocalFriendsLayer::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    return root_ != nullptr;
}

void AddLocalFriendsLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/addFriends_local_player.json");
    if (!root_) return;
    addChild(root_);
    SocialUi::onEnded(root_, "Button_find", [this] { AddFriendsLayer::showFindTab(this); });
    SocialUi::onEnded(root_, "Button_local_player", [] {});
    SocialUi::onEnded(root_, "Button_collision", [] {});
    SocialUi::onEnded(root_, "Button_close", [this] { AddFriendsLayer::closeFrame(this); });
    searching_ = SocialUi::find(root_, "Image_animation");
    rows_.bind(root_, {"Button_refresh_add_1", "Button_refresh_add_2", "Button_refresh_add_3", "Button_refresh_add_4",
                       "Button_refresh_add_5"});
    exchange_ = SocialUi::onEnded(root_, "Button_refresh_exchange_6", [this] { onBtnExchange(); });
}

void AddLocalFriendsLayer::showAnimation() {
    CandidateRows::spin(searching_);
    SocialUi::show(exchange_, false);
    rows_.hideAll();
}

void AddLocalFriendsLayer::loadFindUI(engine::Ref* /*sender*/) {
    // A batch is taken only while this layer has z-order kFront; at any other order the
    // notification leaves the sign, the button and the rows untouched.
    if (getLocalZOrder() != AddFriendsLayer::kFront) return;
    if (searching_) {
        searching_->stopAllActions();
        searching_->setVisible(false);
    }
    SocialUi::show(exchange_, true);
    // Filling shows rows but hides none, so it builds on the hideAll in showAnimation: after that,
    // three candidates for five rows leave the last two hidden.
    rows_.fillFromCandidates();
}

void AddLocalFriendsLayer::refreshAddFriend(engine::Ref* /*sender*/) { rows_.markFirstPendingSent(); }

void AddLocalFriendsLayer::onBtnExchange() {
    AddFriendsLayer::requestCandidates();
    showAnimation();
}
