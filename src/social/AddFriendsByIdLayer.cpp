/*
 * Looks up a player by id and lets the user send that player a friend request. The keypad layer
 * fills in the id and calls findIdReq, which sends the lookup and queues the id. The reply handler
 * leaves its answer in the statics of FindByIdAnswer, and the FINDUI notification makes loadFindUI
 * read them, take the oldest queued id and show either the found panel or the no-friend panels.
 * The add button then uses the id kept in shownId_, not the text in the label, which may have
 * changed since.
 */
#include "social/AddFriendsByIdLayer.h"

#include <string>

#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/LayoutReader.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/AddFriendsByIdInputLayer.h"
#include "social/AddFriendsLayer.h"
#include "social/InviteFriendsLayer.h"
#include "social/SocialUi.h"

namespace {

constexpr const char* kOpenSound = "dakaichuangkou.mp3";
constexpr float kCloseInputScale = 1.6f;
const char* const kResultPanels[] = {"Panel_friend", "Panel_line1", "Panel_line2", "Panel_nofriend"};

}  // namespace

AddFriendsByIdLayer::AddFriendsByIdLayer() {
    NotificationCenterExtra::getInstance()->registeObserver(
        this, ENGINE_CALLFUNCO_SELECTOR(AddFriendsByIdLayer::loadFindUI), ObserverName::FINDUI, nullptr);
}

AddFriendsByIdLayer::~AddFriendsByIdLayer() {
    NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::FINDUI);
}

bool AddFriendsByIdLayer::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    return root_ != nullptr;
}

void AddFriendsByIdLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/addFriends_input.json");
    if (!root_) return;
    // The keypad finds this layout, and Label_input in it, through the tag.
    root_->setTag(kLayoutTag);
    addChild(root_);
    SocialUi::onEnded(root_, "Button_find", [this] { AddFriendsLayer::showFindTab(this); });
    SocialUi::onEnded(root_, "Button_local_player", [this] { AddFriendsLayer::showRandomTab(this); });
    SocialUi::onEnded(root_, "Button_collision", [] {});
    SocialUi::onEnded(root_, "Button_invite_friends", [this] { openChild(AddFriendsByIdInputLayer::create()); });
    SocialUi::onEnded(root_, "Button_input", [this] { openChild(AddFriendsByIdInputLayer::create()); });
    SocialUi::onEnded(root_, "Button_send_invite", [this] { openChild(InviteFriendsLayer::create()); });
    if (engine::ui::Widget* closeInput =
            SocialUi::onEnded(root_, "Button_closeinput", [this] { onInputCloseButtonClick(); })) {
        closeInput->setScale(kCloseInputScale);
    }
    SocialUi::onEnded(root_, "Button_close", [this] { AddFriendsLayer::closeFrame(this); });
    // Searched for inside Panel_friend, so a widget of the same name elsewhere in the layout is
    // not picked.
    SocialUi::onEnded(SocialUi::find(root_, "Panel_friend"), "Button_addfriends", [this] { onAddFriendsButtonClick(); });
    engine::ui::Widget* ownId = SocialUi::find(root_, "Label_20");
    // Appends to the caption the label already has, so a second run on the same layout would add
    // the id twice.
    SocialUi::setText(ownId, SocialUi::textOf(ownId) + std::to_string(UserDataModel::getInstance()->getUserData().id));
    for (const char* panel : kResultPanels) SocialUi::show(SocialUi::find(root_, panel), false);
}

void AddFriendsByIdLayer::openChild(engine::Node* child) {
    SocialUi::playSound(kOpenSound);
    if (child) addChild(child);
}

void AddFriendsByIdLayer::findIdReq(uint32_t roleId) {
    tagGMPKG_FRIENDS_FIND_REQ request;
    request.token = SocialUi::token();
    request.roleId = roleId;
    ClientBase::Instance()->sendMsg(GMPKG_FRIENDS_FIND_REQ, &request, false);
    // loadFindUI takes no id from the answer itself, so matching relies on answers coming in the
    // order of the lookups.
    lookups_.push_back(roleId);
}

void AddFriendsByIdLayer::onAddFriendsButtonClick() {
    SocialUi::playSound(kOpenSound);
    tagGMPKG_FRIENDS_ADD_REQ request;
    request.token = SocialUi::token();
    request.roleId = shownId_;
    ClientBase::Instance()->sendMsg(GMPKG_FRIENDS_ADD_REQ, &request, false);
    TipLayer::showMsg(ChineseTextModel::getInstance()->getDataWithCheckPointNum(kRequestSentText));
}

void AddFriendsByIdLayer::onInputCloseButtonClick() {
    // lookups_ is left as it is, so an answer still on its way is matched to its own id.
    SocialUi::setText(SocialUi::find(root_, "Label_input"), "");
    for (const char* panel : kResultPanels) SocialUi::show(SocialUi::find(root_, panel), false);
}

void AddFriendsByIdLayer::showResult(bool found) {
    SocialUi::show(SocialUi::find(root_, "Panel_friend"), found);
    for (const char* panel : {"Panel_line1", "Panel_line2", "Panel_nofriend"}) {
        SocialUi::show(SocialUi::find(root_, panel), !found);
    }
}

void AddFriendsByIdLayer::loadFindUI(engine::Ref* /*sender*/) {
    // An answer to a lookup sent before this tab was built keeps the player shown.
    uint32_t answered = shownId_;
    // Taken off before looking at the result, so a failed lookup uses up its entry too: with 12
    // and 34 queued and 12 not found, the next answer still goes with 34.
    if (!lookups_.empty()) {
        answered = lookups_.front();
        lookups_.pop_front();
    }
    if (!AddFriendsByIdInputLayer::isExist) {
        showResult(false);
        return;
    }
    const findUserInfo& found = AddFriendsByIdInputLayer::findInfo;
    bool shown = false;
    if (!found.name.empty()) {
        SocialUi::setText(SocialUi::find(root_, "Label_find_name"), found.name);
        shown = true;
    }
    if (found.level != 0) {
        SocialUi::setText(SocialUi::find(root_, "Label_find_tollgate"), SocialUi::levelText(found.level));
        shown = true;
    }
    if (found.iconId != 0) {
        SocialUi::loadHead(SocialUi::find(root_, "Image_find_head"), int(found.iconId));
        shown = true;
    }
    // An answer without name, level and icon changes neither the panels nor shownId_, so the add
    // button keeps to the player on screen.
    if (!shown) return;
    shownId_ = answered;
    showResult(true);
}
