#pragma once

#include <array>
#include <string>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

struct BarrierElem;
class BarrierItem;
class BarrierRankLayer;

namespace engine {
class LayerColor;
}

// The popup through which every level starts: the level's number, goal and goal icons, up to
// three boosters bought with silver for this one attempt, the energy cost, and the level's
// ranking below. Its start takes 5 energy, turns the chosen boosters into temporary counts of
// the coming battle and enters the battle of the level 0.6 s later.
class BarrierSelectorLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kSlots = 3;
    static constexpr int kLevelText = 4;
    static constexpr int kOpensAtText = 5;
    static constexpr int kSilverShortText = 36;
    static constexpr unsigned kStartCost = 5;
    // The booster that also gives the battle one extra reshuffle.
    static constexpr int kReshuffleBooster = 511;
    static constexpr int kReshuffleItem = 504;

    ENGINE_CREATE_FUNC(BarrierSelectorLayer)
    BarrierSelectorLayer();
    bool init() override;
    void onEnter() override { BasicLayer::onEnter(); }
    void onExit() override { BasicLayer::onExit(); }
    const char* typeName() const override { return "BarrierSelectorLayer"; }

    // Asks for the level's rankings and looks up its rules (none for a level beyond the table).
    void setBarrierId(unsigned int id);
    unsigned int getBarrierId() const { return barrierId_; }
    void setRecipeDes(const std::string& text);
    void postLayout();

    void onClose(engine::Ref* sender, TouchEventType type);
    void onHelp(engine::Ref* sender, TouchEventType type);
    void startBarrier(engine::Ref* sender, TouchEventType type);
    void onBuyItem(engine::Ref* sender, TouchEventType type);
    void onLockClick(engine::Ref* sender, TouchEventType type);

    BarrierRankLayer* getRankLayer() const { return rankLayer_; }
    engine::ui::Widget* getRootWidget() const { return rootWidget_; }
    BarrierItem* getSlot(int slot) const { return slot >= 0 && slot < kSlots ? itemSlots_[slot] : nullptr; }

private:
    void cancelAllChoose();
    void beginWithChoose();
    void playSubPhySound();
    void replaceScene();
    void layoutGoal();
    void layoutSlot(int slot);
    void flyEnergyIcon(bool unlimited);
    engine::ui::Widget* slotWidget(const char* base, int slot) const;

    unsigned int barrierId_ = 0;
    const BarrierElem* barrierElem_ = nullptr;
    BarrierRankLayer* rankLayer_ = nullptr;
    engine::ui::Widget* rootWidget_ = nullptr;
    engine::LayerColor* dimLayer_ = nullptr;
    std::array<BarrierItem*, kSlots> itemSlots_{};
    bool started_ = false;
};
