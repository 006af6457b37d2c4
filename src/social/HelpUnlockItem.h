#pragma once

#include <cstdint>

#include "social/MailRow.h"

// A friend's request for help with a floor lock: agreeing helps, ignoring refuses.
class HelpUnlockItem : public MailRow {
public:
    ENGINE_CREATE_FUNC(HelpUnlockItem)
    bool init() override;
    const char* typeName() const override { return "HelpUnlockItem"; }

    void setGateId(uint32_t gateId) { gateId_ = gateId; }

protected:
    void agree() override;
    void ignore() override;

private:
    void answer(uint8_t code, const char* mark);

    uint32_t gateId_ = 0;
};
