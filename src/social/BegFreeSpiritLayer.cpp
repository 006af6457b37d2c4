/*
 * Lets the player tick friends and sends one energy request per ticked friend. Opening asks the
 * server who was already asked and builds the rows at once from the local friend list; the
 * EMAILFRIENDLIST notification later builds them again. The state lives in the shared
 * FriendBegedModel: askList is the list the rows were built from, and chosenList holds positions
 * in it, which the check boxes carry as tags. The two lists therefore have to change together, and
 * both are emptied when the dialog opens, sends or closes.
 */
#include "social/BegFreeSpiritLayer.h"

#include <algorithm>
#include <set>
#include <vector>

#include "app/MaskingLayer.h"
#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/player/Friends.h"
#include "data/player/MailModels.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/FriendEmailLayer.h"
#include "social/SocialUi.h"

BegFreeSpiritLayer::BegFreeSpiritLayer() {
    NotificationCenterExtra::getInstance()->registeObserver(
        this, ENGINE_CALLFUNCO_SELECTOR(BegFreeSpiritLayer::loadFriendInfo), ObserverName::EMAILFRIENDLIST, nullptr);
}

BegFreeSpiritLayer::~BegFreeSpiritLayer() {
    NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::EMAILFRIENDLIST);
}

bool BegFreeSpiritLayer::init() {
    if (!BasicLayer::init()) return false;
    tagGMPKG_VIGOR_GAINROLES_REQ request;
    request.token = SocialUi::token();
    ClientBase::Instance()->sendMsg(GMPKG_VIGOR_GAINROLES_REQ, &request, false);
    addChild(MaskingLayer::create(), -1);
    loadGUILayer();
    // buildRows uses list_ without a check, so init stops here when the layout or its holder
    // widget is absent.
    if (!list_) return false;
    // The model outlives the dialog. Without this, buildRows would take positions left from an
    // earlier opening for ticks and restore them.
    forget();
    buildRows();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setEnterPosition({window.width / 2, window.height / 2});
    enterAction(root_, getEnterPosition());
    return true;
}

void BegFreeSpiritLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/friend'semail_5.json");
    if (!root_) return;
    addChild(root_);
    SocialUi::onEnded(root_, "Button_Send2", [this] { onSendButtonClick(); });
    SocialUi::onEnded(root_, "Button_Close", [this] { onCloseButtonClick(); });
    engine::ui::Widget* holder = SocialUi::find(root_, "Image_3");
    if (!holder) return;
    list_ = engine::ui::ScrollView::create();
    list_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list_->setContentSize(holder->getContentSize());
    list_->setBounceEnabled(true);
    list_->setPosition({0, 0});
    holder->addChild(list_);
}

void BegFreeSpiritLayer::loadFriendInfo(engine::Ref* /*sender*/) { buildRows(); }

// The boxes still ticked stay ticked when the rows are built again.
void BegFreeSpiritLayer::buildRows() {
    // Ticks are stored as positions, which mean nothing once askList is replaced, so they are
    // turned into role ids first. If position 2 was ticked and that friend now stands at 4, the id
    // finds the friend again and 4 is stored.
    FriendBegedModel* model = FriendBegedModel::getInstance();
    std::set<uint32_t> ticked;
    for (int position : model->chosenList) ticked.insert(model->askList[std::size_t(position)].roleId);
    model->askList = Friends::getInstance()->getFriendList();
    model->chosenList.clear();
    list_->removeAllChildren();
    const std::size_t count = model->askList.size();
    // The inner height is at least the visible height, and y grows upwards, so rows are placed
    // from the top down. Three friends in a list 500 high give an inner height of 500 and rows at
    // 390, 280 and 170; ten friends give 1100, with rows from 990 down to 0.
    const float inner = std::max(kRowHeight * float(count), list_->getContentSize().height);
    list_->setInnerContainerSize({list_->getContentSize().width, inner});
    for (std::size_t i = 0; i < count; ++i) {
        const FriendsInfo& friendRow = model->askList[i];
        engine::ui::Widget* row = engine::ui::LayoutReader::load("ui/friend'semail_5_row.json");
        if (!row) return;
        row->setPosition({0, inner - kRowHeight * float(i + 1)});
        row->setTag(int(i));
        SocialUi::setText(SocialUi::find(row, "Label_name"), friendRow.name);
        if (friendRow.iconId != 0) SocialUi::loadHead(SocialUi::find(row, "Image_head"), int(friendRow.iconId));
        const bool asked = model->isBeged(friendRow.roleId);
        SocialUi::show(SocialUi::find(row, "Label_asked"), asked);
        if (auto* box = SocialUi::find<engine::ui::CheckBox>(row, "CheckBox_beg")) {
            box->setVisible(!asked);
            box->setEnabled(!asked);
            box->setTag(int(i));
            box->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
                checkBoxCallback(sender, type);
            });
            // A tick is restored only if the friend has not been asked meanwhile; otherwise it is
            // dropped together with the box. The box and chosenList are set side by side so that
            // they agree, and restored ticks are listed in row order.
            if (!asked && ticked.count(friendRow.roleId)) {
                box->setSelected(true);
                model->chosenList.push_back(int(i));
            }
        }
        list_->addChild(row);
    }
}

void BegFreeSpiritLayer::checkBoxCallback(engine::Ref* box, engine::ui::CheckBox::EventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(box);
    if (!widget) return;
    std::vector<int>& chosen = FriendBegedModel::getInstance()->chosenList;
    const int position = widget->getTag();
    // Erasing the position first keeps it unique in chosenList, so a repeated SELECTED event
    // cannot cause two requests to one friend. A newly ticked friend goes to the end, and for an
    // unticked one the erase is all that is needed.
    chosen.erase(std::remove(chosen.begin(), chosen.end(), position), chosen.end());
    if (type == engine::ui::CheckBox::EventType::SELECTED) chosen.push_back(position);
}

void BegFreeSpiritLayer::onSendButtonClick() {
    FriendBegedModel* model = FriendBegedModel::getInstance();
    if (model->chosenList.empty()) {
        TipLayer::show(kChooseText);
        return;
    }
    for (int position : model->chosenList) {
        tagGMPKG_VIGOR_GAIN_REQ request;
        request.token = SocialUi::token();
        request.roleId = model->askList[std::size_t(position)].roleId;
        ClientBase::Instance()->sendMsg(GMPKG_VIGOR_GAIN_REQ, &request, false);
    }
    // Clearing has to wait until the loop is done, because the loop reads both lists. It also
    // keeps the sent choice from being used again.
    forget();
    FriendEmailLayer::setListenerEnable(true);
    endAction(root_);
}

void BegFreeSpiritLayer::onCloseButtonClick() {
    forget();
    // The mailbox's shared touch listener is switched on again on this way out as well as after
    // sending; the call does nothing when no listener exists.
    FriendEmailLayer::setListenerEnable(true);
    removeFromParent();
}

void BegFreeSpiritLayer::forget() {
    FriendBegedModel::getInstance()->askList.clear();
    FriendBegedModel::getInstance()->chosenList.clear();
}
