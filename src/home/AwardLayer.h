#pragma once

#include "home/StarAwardDialog.h"

// The next star reward while the stars do not reach it yet: the gift, the stars still missing,
// and the way to the levels worth replaying.
class AwardLayer : public StarAwardDialog {
public:
    static constexpr int kMissingText = 38;

    // The target T of the next dialog, set by the top bar before it creates one.
    static inline int starRank = 0;

    ENGINE_CREATE_FUNC(AwardLayer)
    bool init() override { return initWith("ui/Award_need_more.json", starRank); }
    const char* typeName() const override { return "AwardLayer"; }

    void onGetButtonClick(engine::Ref* sender, TouchEventType type) override;
    void onCloseButtonClick(engine::Ref* sender, TouchEventType type) override;

protected:
    void loadAwardData() override;
};
