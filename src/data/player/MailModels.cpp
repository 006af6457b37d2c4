#include "data/player/MailModels.h"

#include <algorithm>

int FreeSpiritModel::canRecive = 0;
int FreeSpiritModel::canSend = 0;

AddFriendModel* AddFriendModel::getInstance() {
    static AddFriendModel instance;
    return &instance;
}

FreeSpiritModel* FreeSpiritModel::getInstance() {
    static FreeSpiritModel instance;
    return &instance;
}

HelpUnlockModel* HelpUnlockModel::getInstance() {
    static HelpUnlockModel instance;
    return &instance;
}

bool HelpUnlockModel::isBeged(uint32_t roleId) const {
    return std::find(begedList.begin(), begedList.end(), roleId) != begedList.end();
}

FriendBegedModel* FriendBegedModel::getInstance() {
    static FriendBegedModel instance;
    return &instance;
}

bool FriendBegedModel::isBeged(uint32_t roleId) const {
    return std::find(begedIds_.begin(), begedIds_.end(), roleId) != begedIds_.end();
}

BegSpiritModel* BegSpiritModel::getInstance() {
    static BegSpiritModel instance;
    return &instance;
}

void BegSpiritModel::deleteMailMsgByID(int mailId) {
    const auto found = std::find_if(mails_.begin(), mails_.end(),
                                    [mailId](const MailItem* mail) { return mail && mail->getMailID() == mailId; });
    if (found != mails_.end()) mails_.erase(found);
}
