#pragma once

#include <vector>

#include "app/BasicLayer.h"
#include "data/RewardModels.h"
#include "engine/ui/Widget.h"

// The passed levels with one or two stars, at most sixteen in rows of four, each a button that
// opens the level's start popup, and how many stars replaying them could still win.
class TollgateNeedRepeatLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kMaxShown = 16;
    static constexpr int kMissingText = 41;
    static constexpr int kAllThreeStarsText = 44;

    ENGINE_CREATE_FUNC(TollgateNeedRepeatLayer)
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "TollgateNeedRepeatLayer"; }

    void onCloseButtonClick(engine::Ref* sender, TouchEventType type);
    void onTollgateButtonClick(engine::Ref* sender, TouchEventType type);

    // Where the row of entry n (1-based) stands.
    static engine::Vec2 rowPosition(int n);
    const std::vector<engine::ui::Widget*>& getRows() const { return rows_; }

private:
    static std::vector<notPassGate> levelsToReplay();

    engine::ui::Widget* rootWidget_ = nullptr;
    std::vector<engine::ui::Widget*> rows_;
};
