/*
 * Holds what the mailbox rows share: loading the layout, filling in the friend's name and head,
 * and running an answer. A subclass supplies agree and ignore, and both buttons go through them to
 * the same closing step.
 */
#include "social/MailRow.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "engine/ui/LayoutReader.h"
#include "social/FriendEmailLayer.h"
#include "social/SocialUi.h"

bool MailRow::loadRow(const std::string& file, const char* agree, const char* ignore, const char* head,
                      const char* nick) {
    root_ = engine::ui::LayoutReader::load(file);
    if (!root_) return false;
    addChild(root_);
    setContentSize({kWidth, kHeight});
    // The names are kept as pointers, not copies, so callers must pass strings that outlive the
    // row, such as literals.
    headName_ = head;
    nickName_ = nick;
    SocialUi::onEnded(root_, agree, [this] { onAgreeButtonClick(); });
    SocialUi::onEnded(root_, ignore, [this] { onDisAgreeButtonClick(); });
    return true;
}

engine::ui::Widget* MailRow::find(const std::string& name) const { return SocialUi::find(root_, name); }

void MailRow::hide(const std::vector<const char*>& names) const {
    for (const char* name : names) SocialUi::show(find(name), false);
}

void MailRow::showWidget(const char* name) const { SocialUi::show(find(name), true); }

void MailRow::setNickName(const std::string& name) { SocialUi::setText(find(nickName_), name); }

void MailRow::setIconImg(int iconId) { SocialUi::loadHead(find(headName_), iconId); }

void MailRow::onAgreeButtonClick() {
    agree();
    afterAnswer();
}

void MailRow::onDisAgreeButtonClick() {
    ignore();
    afterAnswer();
}

// Runs after the subclass has handled the answer, so observers of MAINUI see its result.
void MailRow::afterAnswer() {
    FriendEmailLayer::setListenerEnable(true);
    NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::MAINUI);
}
