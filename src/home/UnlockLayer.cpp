/*
 * Lets the player tick friends and ask them for help with opening a locked gate. Opening the
 * dialog fills the shared HelpUnlockModel with the friends not yet asked and builds one cell for
 * each, followed by an invite cell. A tick stores the friend's index among the candidates, and
 * onSend turns those indices into requests and marks the friends in the dialog underneath. The
 * candidates must therefore keep their order while the cells are on screen.
 */
#include "home/UnlockLayer.h"

#include <algorithm>
#include <vector>

#include "app/MaskingLayer.h"
#include "app/TipLayer.h"
#include "data/RewardModels.h"
#include "data/player/Friends.h"
#include "data/player/MailModels.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "home/MainLayer.h"
#include "home/OtherScreens.h"
#include "home/UnlockMainLayer.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"

namespace {

engine::ui::Widget* find(engine::Node* root, const char* name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

std::string avatarFrame(uint32_t iconId) {
    return "ui/" + HeadIconModel::getInstance()->getDataWithIconId(int(iconId)) + ".png";
}

void askForHelp(uint32_t roleId) {
    tagGMPKG_GATE_UNLOCK_REQ request;
    request.token = UserDataModel::getInstance()->getUserData().token;
    // The gate id is the last level of the locked stretch, as unlockId counts locks and each lock
    // spans kLevelsPerLock levels.
    request.gateId = UserDataModel::getInstance()->getUserData().unlockId * MainLayer::kLevelsPerLock;
    request.roleId = roleId;
    ClientBase::Instance()->sendMsg(GMPKG_GATE_UNLOCK_REQ, &request, false);
}

}  // namespace

bool UnlockLayer::init() {
    if (!BasicLayer::init()) return false;
    addChild(MaskingLayer::create(), -1);
    loadGUILayer();
    return rootWidget_ != nullptr;
}

void UnlockLayer::loadGUILayer() {
    rootWidget_ = engine::ui::LayoutReader::load("ui/friend'semail_7.json");
    if (!rootWidget_) return;
    addChild(rootWidget_);
    if (engine::ui::Widget* close = find(rootWidget_, "Button_Close")) {
        close->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClose(s, t); });
    }
    if (engine::ui::Widget* send = find(rootWidget_, "Button_Send1")) {
        send->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onSend(s, t); });
    }
    friendCell_ = engine::ui::LayoutReader::load("ui/friend'semail_12.json");
    addFriendsCell_ = engine::ui::LayoutReader::load("ui/friend'semail_13.json");
    // The templates are only cloned; they live as long as the layer.
    for (engine::ui::Widget* cell : {friendCell_, addFriendsCell_}) {
        if (cell) {
            cell->setVisible(false);
            addChild(cell);
        }
    }
    listFrame_ = find(rootWidget_, "Image_3_0");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setEnterPosition({win.width / 2, win.height / 2});
    enterAction(rootWidget_, {win.width / 2, win.height / 2});
    // The list comes last because it needs both cell templates and the frame found above.
    loadScroll();
}

engine::Vec2 UnlockLayer::cellPosition(int n, float height) {
    const int column = n % 4;
    // Columns are 113 apart, with the fourth written out because its remainder is 0: cells 1 to 4
    // stand at x 0, 113, 226 and 339.
    const float x = column == 0 ? 339.f : float((column - 1) * 113);
    // Rounded up, so cells 1 to 4 share row 1 and cell 5 begins row 2. Each row lies kRowHeight
    // further below the top of the list.
    const int row = (n + 3) / 4;
    return {x, height - float(row * kRowHeight)};
}

// The candidates and the ticks are this opening's own: whatever an earlier dialog left in the
// shared model is dropped, so that a closed dialog's ticks are never sent later.
void UnlockLayer::loadScroll() {
    if (!listFrame_) return;
    HelpUnlockModel* model = HelpUnlockModel::getInstance();
    model->candidates.clear();
    model->chosenList.clear();
    scroll_ = engine::ui::ScrollView::create();
    scroll_->setContentSize(listFrame_->getContentSize());
    scroll_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll_->setBounceEnabled(true);
    scroll_->setPosition({0, 0});
    listFrame_->addChild(scroll_);
    for (const FriendsInfo& info : Friends::getInstance()->getFriendList()) {
        // Friends for whom isBeged already holds get no cell, so they cannot be asked again from
        // here.
        if (!model->isBeged(info.roleId)) model->candidates.push_back(info);
    }
    const float height = scroll_->getContentSize().height;
    int n = 0;
    for (const FriendsInfo& info : model->candidates) {
        // Counted before the template check, so n stays in step with the candidate's place in the
        // list even when a cell is skipped.
        ++n;
        engine::ui::Widget* cell = friendCell_ ? friendCell_->clone() : nullptr;
        if (!cell) continue;
        cell->setVisible(true);
        cell->setPosition(cellPosition(n, height));
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(find(cell, "CheckBox_9_0"))) {
            // The tag is the candidate's zero-based index, which checkBoxCallback stores and
            // onSend looks up.
            box->setTag(n - 1);
            box->addEventListener([this](engine::Ref* s, engine::ui::CheckBox::EventType t) { checkBoxCallback(s, t); });
            box->loadTextureBackGround(avatarFrame(info.iconId), engine::ui::TextureResType::PLIST);
        }
        if (auto* name = dynamic_cast<engine::ui::Text*>(find(cell, "Label_12_0"))) name->setString(info.name);
        scroll_->addChild(cell);
    }
    engine::ui::Widget* invite = addFriendsCell_ ? addFriendsCell_->clone() : nullptr;
    if (!invite) return;
    invite->setVisible(true);
    // The invite cell takes the place after the last friend: with five friends it is cell 6, in
    // the second column of row 2. Without friends it stands first.
    invite->setPosition(cellPosition(n + 1, height));
    if (engine::ui::Widget* button = find(invite, "Button_Invite_0")) {
        button->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onAddButtonClick(s, t); });
    }
    scroll_->addChild(invite);
}

// The chosen list is exactly the ticked boxes, each once.
void UnlockLayer::checkBoxCallback(engine::Ref* sender, engine::ui::CheckBox::EventType type) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (!box) return;
    std::vector<int>& chosen = HelpUnlockModel::getInstance()->chosenList;
    // The list keeps the order of ticking, not of the cells. Ticking 2, 0 and 5 and then unticking
    // 0 leaves 2 and 5, and onSend gives them slots 0 and 1.
    const auto at = std::find(chosen.begin(), chosen.end(), box->getTag());
    if (type == engine::ui::CheckBox::EventType::SELECTED) {
        if (at == chosen.end()) chosen.push_back(box->getTag());
    } else if (at != chosen.end()) {
        chosen.erase(at);
    }
}

void UnlockLayer::onSend(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    HelpUnlockModel* model = HelpUnlockModel::getInstance();
    if (model->chosenList.empty()) {
        TipLayer::show(kNoneChosenText);
        // The dialog stays open here, so the player can still tick someone.
        return;
    }
    for (std::size_t i = 0; i < model->chosenList.size(); ++i) {
        const std::size_t candidate = std::size_t(model->chosenList[i]);
        // An index with no candidate behind it is passed over instead of being read out of range.
        if (candidate >= model->candidates.size()) continue;
        const FriendsInfo& info = model->candidates[candidate];
        askForHelp(info.roleId);
        // Each chosen friend is asked, but the dialog underneath has only as many slots as
        // kSlotBoxes, so those further down the list are sent without being shown there.
        if (i < UnlockMainLayer::kSlotBoxes.size()) loadParentFriend(int(i), info);
    }
    model->chosenList.clear();
    // info refers into this list, so it may be emptied only after the loop. Clearing both lists
    // together leaves no index pointing at a candidate that is gone.
    model->candidates.clear();
    TipLayer::show(kSentText);
    endAction(rootWidget_);
}

void UnlockLayer::loadParentFriend(int slot, const FriendsInfo& friendInfo) {
    // The dialog underneath is reached through the common parent by its root tag. When this layer
    // has no parent or that dialog is absent, only the picture is left out; the request has
    // already been sent.
    engine::Node* dialogRoot = getParent() ? getParent()->getChildByTag(UnlockMainLayer::kRootTag) : nullptr;
    if (!dialogRoot || slot < 0 || slot >= int(UnlockMainLayer::kSlotBoxes.size())) return;
    // The slot's name label is hidden, and the friend's avatar becomes the background of the
    // slot's box.
    if (engine::ui::Widget* name = find(dialogRoot, UnlockMainLayer::kSlotNames[std::size_t(slot)])) name->setVisible(false);
    if (auto* box = dynamic_cast<engine::ui::CheckBox*>(find(dialogRoot, UnlockMainLayer::kSlotBoxes[std::size_t(slot)]))) {
        box->loadTextureBackGround(avatarFrame(friendInfo.iconId), engine::ui::TextureResType::PLIST);
        // Selected from code to show the slot as taken.
        box->setSelected(true);
    }
}

void UnlockLayer::onClose(engine::Ref* /*sender*/, TouchEventType type) {
    if (type == TouchEventType::ENDED) removeFromParent();
}

void UnlockLayer::onAddButtonClick(engine::Ref* /*sender*/, TouchEventType type) {
    // The invite screen is added to this layer, so it goes away together with it.
    if (type == TouchEventType::ENDED) OtherScreens::addTo(this, OtherScreens::kInviteFriends, kInviteZOrder);
}
