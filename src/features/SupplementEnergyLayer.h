#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

// The energy refill popup: the player's energy, the time until it is full again, and four ways
// to more energy: ask friends, drink one of the bag's three energy bottles, refill to 30 at once
// for 3 gold per missing point, or buy bottles in the buy dialog. At full energy a continue
// button stands in for the gold refill.
class SupplementEnergyLayer : public BasicLayer {
public:
    static constexpr uint32_t kMaxEnergy = 30;
    static constexpr int kBottles = 3;
    static constexpr int kFullInText = 6;
    static constexpr int kFullText = 35;
    static constexpr int kBottleShopEntry = 1008;

    ENGINE_CREATE_FUNC(SupplementEnergyLayer)
    SupplementEnergyLayer();
    ~SupplementEnergyLayer() override;
    bool init() override;
    void loadGUILayer() override;
    void onEnter() override;
    const char* typeName() const override { return "SupplementEnergyLayer"; }

    // "h:mm:ss" with the hours as they are.
    static std::string timeText(long seconds);
    // 3 gold per point missing to 30.
    static unsigned refillPrice(uint32_t energy);

    void updataUI(engine::Ref* sender);
    void timing(float dt);

    void onSupplementButtonClick(engine::Ref* sender);
    void onHpItemClick(engine::Ref* sender);
    void onHelpButtonClick(engine::Ref* sender);
    void onBuyButtonClick(engine::Ref* sender);
    void onCloseButtonClick(engine::Ref* sender);

    engine::ui::Widget* getRoot() const { return root_; }

private:
    engine::ui::Widget* root_ = nullptr;
    std::array<engine::ui::Widget*, kBottles> bottleImages_{};
    std::array<engine::ui::Widget*, kBottles> bottleCounts_{};
};
