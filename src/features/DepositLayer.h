#pragma once

#include <array>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

// The gold recharge screen: four gold packs of the recharge table (rows 1 to 4) for real money.
// A tap starts the pack's purchase through the host; the gold of a pack is credited by its
// PackPurchase when the host reports the success (even after this screen has closed), and while
// the screen is open the coins fly from the pack's button.
class DepositLayer : public BasicLayer {
public:
    static constexpr int kPacks = 4;

    ENGINE_CREATE_FUNC(DepositLayer)
    DepositLayer();
    ~DepositLayer() override;
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "DepositLayer"; }

    void onBuyButtonClick(engine::Ref* sender);
    void onCloseButtonClick(engine::Ref* sender);
    void rechargeSuc(engine::Ref* sender);

    engine::ui::Widget* getRoot() const { return root_; }
    // The pack tapped last, -1 before any.
    int getChosenPack() const { return chosenPack_; }

private:
    int buyer_ = 0;
    engine::ui::Widget* root_ = nullptr;
    std::array<engine::ui::Widget*, kPacks> buyButtons_{};
    int chosenPack_ = -1;
    engine::Vec2 chosenPosition_;
};
