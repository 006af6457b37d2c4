/*
 * Turns a shake of the phone into a request for random candidates and shows the reply in rows.
 * While accelerometerOn_ is set, acceleration events are measured; a strong enough one sends the
 * request and plays the searching animation. The reply arrives as a FIND_RAND_FRIEND notification,
 * which hides the finder, fills the rows and clears the flag. The exchange button asks again,
 * shows the finder and sets the flag once more, so the layer swings between searching and showing
 * candidates.
 */
#include "social/AddFriendsByCollisionLayer.h"

#include <cmath>

#include "app/AnimationManager.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/render/Armature.h"
#include "engine/ui/LayoutReader.h"
#include "social/AddFriendsLayer.h"
#include "social/SocialUi.h"

namespace {
constexpr const char* kFinder = "pengpengdui_Copy1";
constexpr const char* kFinderSearching = "pengpengdui_wifi_Copy1";
}  // namespace

// Registered here and removed in the destructor, so replies are taken in for the layer's whole
// life, even while it is not on stage, and the hub keeps no pointer to a destroyed layer.
AddFriendsByCollisionLayer::AddFriendsByCollisionLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(AddFriendsByCollisionLayer::loadFindUI),
                         ObserverName::FIND_RAND_FRIEND, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(AddFriendsByCollisionLayer::refreshAddFriend),
                         ObserverName::FIND_RAND_FRIEND_ADD_FRIEND, nullptr);
}

AddFriendsByCollisionLayer::~AddFriendsByCollisionLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->removeObserver(this, ObserverName::FIND_RAND_FRIEND);
    hub->removeObserver(this, ObserverName::FIND_RAND_FRIEND_ADD_FRIEND);
}

bool AddFriendsByCollisionLayer::init() {
    if (!BasicLayer::init()) return false;
    accelerometerOn_ = true;
    loadGUILayer();
    return root_ != nullptr;
}

void AddFriendsByCollisionLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/addFriends_collision.json");
    if (!root_) return;
    addChild(root_);
    SocialUi::onEnded(root_, "Button_collision", [] { SocialUi::playSound("dakaichuangkou.mp3"); });
    if (engine::ui::Widget* find = SocialUi::find(root_, "Button_find")) {
        // Reacts to the start of the touch, unlike the other buttons, which wait for its end.
        find->addTouchEventListener([this](engine::Ref*, SocialUi::TouchEventType type) {
            if (type == SocialUi::TouchEventType::BEGAN) AddFriendsLayer::showFindTab(this);
        });
    }
    SocialUi::onEnded(root_, "Button_local_player", [this] { AddFriendsLayer::showRandomTab(this); });
    SocialUi::onEnded(root_, "Button_close", [this] { AddFriendsLayer::closeFrame(this); });
    rows_.bind(root_, {"Button_refresh_add_1", "Button_refresh_add_2", "Button_refresh_add_3"});
    SocialUi::onEnded(root_, "Button_refresh_exchange_6_0", [this] { onBtnExchange(); });
    finder_ = SocialUi::find(root_, "Panel_duiduipeng");
}

void AddFriendsByCollisionLayer::onEnter() {
    BasicLayer::onEnter();
    // Lives only while the layer is on stage, as its callback captures this; onExit removes it and
    // clears the pointer.
    listener_ = engine::EventListenerAcceleration::create(
        [this](engine::Acceleration* acceleration, engine::Event*) { onAcceleration(*acceleration); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void AddFriendsByCollisionLayer::onExit() {
    if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_ = nullptr;
    BasicLayer::onExit();
}

void AddFriendsByCollisionLayer::onAcceleration(const engine::Acceleration& acceleration) {
    if (!accelerometerOn_) return;
    // Length of the vector in g: (1.2, 1, 1) gives about 1.85 and counts as a shake, (1, 1, 1)
    // gives about 1.73 and does not.
    const double strength =
        std::sqrt(acceleration.x * acceleration.x + acceleration.y * acceleration.y + acceleration.z * acceleration.z);
    const double now = engine::Director::getInstance()->getVirtualTime();
    // lastRequest_ starts at -2, so even a shake at time 0 passes: 0 - (-2) is not below 2.
    if (strength <= kShakeThreshold || now - lastRequest_ < kShakeInterval) return;
    lastRequest_ = now;
    AddFriendsLayer::requestCandidates();
    playFinder(kFinderSearching);
}

void AddFriendsByCollisionLayer::playFinder(const char* name) {
    if (!finder_) return;
    // Clears the panel first so that animations do not pile up; if the new one cannot be made, the
    // panel stays empty.
    finder_->removeAllChildren();
    engine::Armature* finder = AnimationManager::getInstance()->getFriendFindAnimation(0);
    if (!finder) return;
    finder->setName(name);
    finder_->addChild(finder);
    finder->getAnimation()->play(name);
}

void AddFriendsByCollisionLayer::showAnimation() {
    playFinder(kFinder);
    SocialUi::show(finder_, true);
    rows_.hideAll();
    accelerometerOn_ = true;
}

void AddFriendsByCollisionLayer::loadFindUI(engine::Ref* /*sender*/) {
    SocialUi::show(finder_, false);
    rows_.fillFromCandidates();
    searching(0);
}

void AddFriendsByCollisionLayer::refreshAddFriend(engine::Ref* /*sender*/) { rows_.markFirstPendingSent(); }

void AddFriendsByCollisionLayer::searching(float /*dt*/) { accelerometerOn_ = false; }

void AddFriendsByCollisionLayer::onBtnExchange() {
    AddFriendsLayer::requestCandidates();
    showAnimation();
}
