#pragma once

#include "social/MailRow.h"

// An energy mail: a friend asks for energy (kind 10), gives energy (11) or gives energy back
// (13). Agreeing sends one confirmation and waits for its acknowledgement; a taken gift (kind 11)
// then offers to send energy back, which sends once more. While an answer is out the row ignores
// taps and agree-all.
class FreeSpiritItem : public MailRow {
public:
    static constexpr float kSpinSeconds = 0.3f;
    static constexpr float kNoteSeconds = 2.0f;
    static constexpr uint32_t kEnergyBottle = 1;

    ENGINE_CREATE_FUNC(FreeSpiritItem)
    ~FreeSpiritItem() override;
    bool init() override;
    const char* typeName() const override { return "FreeSpiritItem"; }

    // Also shows the widgets of the kind.
    void setMailType(int kind);
    int getMailType() const { return kind_; }
    bool offersSendBack() const { return sendBackShown_; }
    bool isWaiting() const { return waiting_; }

    // The acknowledgements that settle this row (SpiritAnswerQueue).
    void onTakeAnswered();
    void onGiveAnswered();

protected:
    void agree() override;
    void ignore() override;

private:
    void confirm(uint8_t code);
    void recordAnswered();
    void updateMailButtons();
    void spinThenEnd();
    void clickAgree();
    void note(int textId, int count);
    void limitReached(int textId, const char* hiddenLabel);
    void finish();

    int kind_ = 0;
    bool sendBackShown_ = false;
    bool waiting_ = false;
};
