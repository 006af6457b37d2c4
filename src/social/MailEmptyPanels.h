#pragma once

#include "app/BasicLayer.h"

// What a page of the friend mailbox shows when it has no mail: the request page and the energy
// page lead to the add-friends frame, the energy page also to the ask-for-energy dialog. The
// screens they open go on the running scene, and the mailbox ignores touches until they close.
class MailEmptyPanel : public BasicLayer {
protected:
    bool initWith(const char* layout, bool openSound, bool demand);
};

class AddFriendInSV : public MailEmptyPanel {
public:
    ENGINE_CREATE_FUNC(AddFriendInSV)
    bool init() override { return initWith("ui/friend'semail_1.json", false, false); }
    const char* typeName() const override { return "AddFriendInSV"; }
};

class FreeSpiritInSV : public MailEmptyPanel {
public:
    ENGINE_CREATE_FUNC(FreeSpiritInSV)
    bool init() override { return initWith("ui/friend'semail_4.json", true, true); }
    const char* typeName() const override { return "FreeSpiritInSV"; }
};

class HelpUnlockInSV : public MailEmptyPanel {
public:
    ENGINE_CREATE_FUNC(HelpUnlockInSV)
    bool init() override { return initWith("ui/friend'semail_8.json", false, false); }
    const char* typeName() const override { return "HelpUnlockInSV"; }
};
