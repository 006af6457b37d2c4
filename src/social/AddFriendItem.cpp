/*
 * Answers one friend request from its mailbox row. Both buttons run the same path: the answer is
 * sent to the server, the request is recorded as answered in the shared AddFriendModel, and the
 * buttons give way to a result mark. Refusing shows its mark at once, accepting after a short
 * spin. answered_ lets a row be answered only once.
 */
#include "social/AddFriendItem.h"

#include "data/player/MailModels.h"
#include "engine/actions/Actions.h"
#include "net/handlers/SocialCodes.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/FriendEmailLayer.h"
#include "social/FriendListRefresh.h"
#include "social/SocialUi.h"

bool AddFriendItem::init() {
    if (!BasicLayer::init()) return false;
    return loadRow("ui/friend'semail_2.json", "Button_17", "Button_20", "Image_15", "Label_11");
}

void AddFriendItem::answer(uint8_t code) {
    tagGMPKG_FRIENDS_ADD_CONFIRM_REQ request;
    request.token = SocialUi::token();
    request.roleId = senderId_;
    request.answer = code;
    ClientBase::Instance()->sendMsg(GMPKG_FRIENDS_ADD_CONFIRM_REQ, &request, false);
    AddFriendModel* mails = AddFriendModel::getInstance();
    // Recorded before agree or ignore calls allAnswered, which would otherwise still find this
    // request open.
    recordAnswered(mails->mailList, mails->answeredList, senderId_);
    hide({"BitmapLabel_21", "Button_20", "BitmapLabel_22", "Button_17"});
}

void AddFriendItem::ignore() {
    if (answered_) return;
    answer(uint8_t(FriendAnswer::Refuse));
    showWidget("BitmapLabel_5");
    AddFriendModel* mails = AddFriendModel::getInstance();
    if (allAnswered(mails->mailList, mails->answeredList)) FriendEmailLayer::loadBtnStatus(false);
    answered_ = true;
}

void AddFriendItem::agree() {
    if (answered_) return;
    answer(uint8_t(FriendAnswer::Accept));
    // Asked for after the accept has been sent, so that the list can already hold the new friend.
    FriendListRefresh::getInstance()->request();
    engine::ui::Widget* spinner = find("Image_10");
    if (spinner) {
        spinner->setVisible(true);
        spinner->runAction(engine::Sequence::createWithTwoActions(engine::RotateTo::create(kSpinSeconds, 720),
                                                                  engine::CallFunc::create([this] { clickAgree(); })));
    }
    AddFriendModel* mails = AddFriendModel::getInstance();
    if (allAnswered(mails->mailList, mails->answeredList)) FriendEmailLayer::loadBtnStatus(false);
    answered_ = true;
}

void AddFriendItem::clickAgree() {
    hide({"Image_10"});
    showWidget("Image_9");
}
