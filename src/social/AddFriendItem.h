#pragma once

#include "social/MailRow.h"

// A friend request in the mailbox: agreeing accepts it and asks for the friend list again,
// ignoring refuses it.
class AddFriendItem : public MailRow {
public:
    ENGINE_CREATE_FUNC(AddFriendItem)
    bool init() override;
    const char* typeName() const override { return "AddFriendItem"; }

    // The spinner turns to 720 degrees in 0.3 s before the done mark shows.
    static constexpr float kSpinSeconds = 0.3f;

protected:
    void agree() override;
    void ignore() override;

private:
    void answer(uint8_t code);
    void clickAgree();
};
