#pragma once

#include "home/StarAwardDialog.h"

// The star reward the stars have reached: claiming puts the gift into the bag and moves the
// reward rank on by one.
class AwardGetLayer : public StarAwardDialog {
public:
    // The target T of the next dialog, set by the top bar before it creates one.
    static inline int starRank = 0;

    ENGINE_CREATE_FUNC(AwardGetLayer)
    bool init() override;
    const char* typeName() const override { return "AwardGetLayer"; }

    void onGetButtonClick(engine::Ref* sender, TouchEventType type) override;
    void onCloseButtonClick(engine::Ref* sender, TouchEventType type) override;

private:
    bool hasGift() const { return !gift("GiftID").empty(); }
};
