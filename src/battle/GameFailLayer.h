#pragma once

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

// The dialog over a lost level, a child of the battle display: why the level was lost next to a
// crying cat, a way back to the home map and a retry through the level's start popup.
class GameFailLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // The general tip, for a goal met without a star.
    static constexpr int kNoStarText = 62;
    static constexpr unsigned kStartEnergy = 5;
    static constexpr int kPopupZOrder = 10;

    static GameFailLayer* create();
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "GameFailLayer"; }

    // The level whose lose tip shows, or 0 for the general tip; builds the dialog.
    void showFailTip(int tipLevel);
    int getTipLevel() const { return tipLevel_; }

    void onCloseBtnClick(engine::Ref* sender, TouchEventType type);
    void onRetryBtnClick(engine::Ref* sender, TouchEventType type);

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    GameFailLayer();

    // The level of the battle scene that holds the display this dialog is on.
    int battleLevel() const;

    engine::ui::Widget* panel_ = nullptr;
    int tipLevel_ = 61;
};
