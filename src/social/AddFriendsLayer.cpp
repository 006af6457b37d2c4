/*
 * Stacks the two tabs over a mask and holds the actions their buttons share. The tabs pass
 * themselves to the static methods, which take the tab's parent as the frame and find the tabs in
 * it by tag, so a tab has to be a direct child of the frame. Moving to the random tab also asks
 * the server for candidates.
 */
#include "social/AddFriendsLayer.h"

#include "app/MaskingLayer.h"
#include "app/TipLayer.h"
#include "data/ChineseTextModel.h"
#include "engine/services/Log.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/AddFriendsByIdLayer.h"
#include "social/AddLocalFriendsLayer.h"
#include "social/FriendEmailLayer.h"
#include "social/SocialUi.h"

namespace {

constexpr const char* kOpenSound = "dakaichuangkou.mp3";

void setFront(engine::Node* frame, int frontTag, int backTag) {
    if (!frame) return;
    if (engine::Node* front = frame->getChildByTag(frontTag)) front->setLocalZOrder(AddFriendsLayer::kFront);
    if (engine::Node* back = frame->getChildByTag(backTag)) back->setLocalZOrder(AddFriendsLayer::kBack);
}

}  // namespace

bool AddFriendsLayer::init() {
    if (!BasicLayer::init()) return false;
    addChild(MaskingLayer::create(), -1);
    AddFriendsByIdLayer* findTab = AddFriendsByIdLayer::create();
    AddLocalFriendsLayer* randomTab = AddLocalFriendsLayer::create();
    // Checked before either is added, as a frame with one tab would have nothing to switch to.
    if (!findTab || !randomTab) return false;
    addChild(randomTab, kBack, kRandomTabTag);
    addChild(findTab, kFront, kFindTabTag);
    engine::log("AddFriendsLayer::init over!!!!!!");
    return true;
}

void AddFriendsLayer::showFindTab(engine::Node* tab) {
    SocialUi::playSound(kOpenSound);
    setFront(tab->getParent(), kFindTabTag, tab->getTag());
}

void AddFriendsLayer::showRandomTab(engine::Node* tab) {
    SocialUi::playSound(kOpenSound);
    // Checked before the tabs move, so without a connection the stacking stays as it was and no
    // request goes out.
    if (!ClientBase::Instance()->isConnected()) {
        TipLayer::showMsg(ChineseTextModel::getInstance()->getDataWithCheckPointNum(kOfflineText));
        return;
    }
    engine::Node* frame = tab->getParent();
    setFront(frame, kRandomTabTag, tab->getTag());
    requestCandidates();
    if (auto* randomTab = dynamic_cast<AddLocalFriendsLayer*>(frame ? frame->getChildByTag(kRandomTabTag) : nullptr)) {
        randomTab->showAnimation();
    }
}

// Removes the mask along with the tabs; the frame node itself stays with its parent.
void AddFriendsLayer::closeFrame(engine::Node* tab) {
    SocialUi::playSound("guanbichuangkou.mp3");
    FriendEmailLayer::setListenerEnable(true);
    // The tab that was touched goes with the others; the frame lets go of them after this frame.
    if (engine::Node* frame = tab->getParent()) frame->removeAllChildren();
}

// Only sends; the shake finder, for one, gets the reply later through FIND_RAND_FRIEND.
void AddFriendsLayer::requestCandidates() {
    tagGMPKG_FRIENDS_RAND_FIND_REQ request;
    request.token = SocialUi::token();
    request.count = kRandomCount;
    ClientBase::Instance()->sendMsg(GMPKG_FRIENDS_RAND_FIND_REQ, &request, false);
}
