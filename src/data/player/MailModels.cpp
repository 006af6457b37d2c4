/*
 * Defines the shared energy counters and the linear searches by role id or mail id.
 */
#include "data/player/MailModels.h"

#include <algorithm>

int FreeSpiritModel::canRecive = 0;
int FreeSpiritModel::canSend = 0;

bool HelpUnlockModel::isBeged(uint32_t roleId) const {
    return std::find(begedList.begin(), begedList.end(), roleId) != begedList.end();
}

bool FriendBegedModel::isBeged(uint32_t roleId) const {
    return std::find(begedIds_.begin(), begedIds_.end(), roleId) != begedIds_.end();
}

void BegSpiritModel::deleteMailMsgByID(int mailId) {
    // Null entries are skipped, since addItem takes any pointer.
    const auto found = std::find_if(mails_.begin(), mails_.end(),
                                    [mailId](const MailItem* mail) { return mail && mail->getMailID() == mailId; });
    // Only the pointer is dropped; the mail object is not freed.
    if (found != mails_.end()) mails_.erase(found);
}
