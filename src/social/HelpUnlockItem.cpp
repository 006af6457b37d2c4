/*
 * Answers one floor-help mail. Both buttons lead to answer, which sends the chosen code, records
 * the sender as answered in the shared mail model and swaps the buttons for a result mark. The
 * sender and gate ids must be set before that.
 */
#include "social/HelpUnlockItem.h"

#include "data/player/MailModels.h"
#include "net/handlers/SocialCodes.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/FriendEmailLayer.h"
#include "social/SocialUi.h"

bool HelpUnlockItem::init() {
    if (!BasicLayer::init()) return false;
    return loadRow("ui/friend'semail_6.json", "Button_Agree", "Button_Ignore", "Image_HeadIcon", "Label_Nickname");
}

void HelpUnlockItem::answer(uint8_t code, const char* mark) {
    if (answered_) return;
    tagGMPKG_GATE_UNLOCK_CONFIRM_REQ request;
    request.token = SocialUi::token();
    request.roleId = senderId_;
    request.gateId = gateId_;
    request.answer = code;
    ClientBase::Instance()->sendMsg(GMPKG_GATE_UNLOCK_CONFIRM_REQ, &request, false);
    // Recorded before the allAnswered check below, so the last open row counts itself and greys
    // the mailbox's agree-all and ignore-all buttons.
    HelpUnlockModel* mails = HelpUnlockModel::getInstance();
    recordAnswered(mails->mailList, mails->answeredList, senderId_);
    hide({"BitmapLabel_Agree", "BitmapLabel_Ignore", "Button_Agree", "Button_Ignore"});
    showWidget(mark);
    if (allAnswered(mails->mailList, mails->answeredList)) FriendEmailLayer::loadBtnStatus(false);
    answered_ = true;
}

void HelpUnlockItem::agree() { answer(uint8_t(HelpAnswer::Help), "Image_Mark"); }

void HelpUnlockItem::ignore() { answer(uint8_t(HelpAnswer::Refuse), "BitmapLabel_HasIgnored"); }
